/*
 * Names the ad networks separately for banners, interstitials and rewarded videos, with a name
 * table, a ToString and a list of values for each kind. Their numbers are not interchangeable: 0
 * is ADS_SERVICE for an interstitial but NONE for a banner.
 */
#pragma once

#include "game/common/EnumNames.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Velmora {

// The two ad networks: MOBILE_ADS is the one behind MobileAdsController, ADS_SERVICE the one
// behind AdsServiceController. The banner's list has them the other way round, after NONE.
enum class BannerAdType : int32_t { NONE = 0, MOBILE_ADS = 1, ADS_SERVICE = 2 };
// There is no NONE here: a value-initialised entry already means ADS_SERVICE, and an empty list is
// how no network is chosen.
enum class InterstitialAdType : int32_t { ADS_SERVICE = 0, MOBILE_ADS = 1 };
enum class RewardedAdType : int32_t { ADS_SERVICE = 0, MOBILE_ADS = 1 };

inline constexpr EnumNames<BannerAdType, 3> BannerAdTypeNames{{"NONE", "MOBILE_ADS", "ADS_SERVICE"}};
inline constexpr EnumNames<InterstitialAdType, 2> InterstitialAdTypeNames{{"ADS_SERVICE", "MOBILE_ADS"}};
inline constexpr EnumNames<RewardedAdType, 2> RewardedAdTypeNames{{"ADS_SERVICE", "MOBILE_ADS"}};

constexpr std::string_view ToString(BannerAdType value) {
    return BannerAdTypeNames.Of(value);
}
constexpr std::string_view ToString(InterstitialAdType value) {
    return InterstitialAdTypeNames.Of(value);
}
constexpr std::string_view ToString(RewardedAdType value) {
    return RewardedAdTypeNames.Of(value);
}

// The size is written out, so a new value needs a higher count too; a count raised without an
// entry would leave a trailing 0, here a second NONE.
inline constexpr std::array<BannerAdType, 3> AllBannerAdTypes{BannerAdType::NONE, BannerAdType::MOBILE_ADS,
                                                              BannerAdType::ADS_SERVICE};
inline constexpr std::array<InterstitialAdType, 2> AllInterstitialAdTypes{InterstitialAdType::ADS_SERVICE,
                                                                          InterstitialAdType::MOBILE_ADS};
inline constexpr std::array<RewardedAdType, 2> AllRewardedAdTypes{RewardedAdType::ADS_SERVICE,
                                                                  RewardedAdType::MOBILE_ADS};

} // namespace Velmora
