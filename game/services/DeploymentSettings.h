#pragma once

#include "engine/ads/SimulatedAdSettings.h"
#include "engine/content/ContentBound.h"
#include "game/services/AdTypes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

// What the share service is set up with.
struct ShareSettings {
    // The game's page in the store, which the rate buttons open and a shared screenshot's text
    // ends with; empty for none, and the rate buttons then do nothing. When given, a web
    // address (http:// or https://).
    std::string storeUrl;
};

template <class Visitor>
void Visit(ShareSettings& settings, Visitor& visit) {
    visit("storeUrl", settings.storeUrl);
}

// Which ad network serves which kind, the accounts at both networks and how the desktop's
// simulated networks fill.
struct AdsSettings {
    // The network of the banner; the interstitials' and the rewarded videos' networks, most
    // preferred first (none: no interstitial, or no revive offered). Out of the box only the
    // revive's video is served: it is one of the game's rules, the other ads are a deployment's.
    BannerAdType bannerNetwork = BannerAdType::NONE;
    std::vector<InterstitialAdType> interstitialNetworks;
    std::vector<RewardedAdType> rewardedNetworks{RewardedAdType::MOBILE_ADS};
    // The ad service: the game's identifier, the placements, and whether it serves test ads.
    std::string adsServiceGameId = "1234567";
    std::string adsServiceBannerId = "Banner_Android";
    std::string adsServiceInterstitialId = "Interstitial_Android";
    std::string adsServiceRewardedId = "Rewarded_Android";
    bool testMode = false;
    // The mobile ads' ad units.
    std::string mobileAdsBannerId = "banner-unit";
    std::string mobileAdsInterstitialId = "interstitial-unit";
    std::string mobileAdsRewardedId = "rewarded-unit";
    // The simulated networks: every load fills, none does, or they fill after several seconds.
    Engine::AdFill fill = Engine::AdFill::Fill;
};

inline constexpr Engine::ContentBound AdNetworkListBound{4, "networks"};
// Real identifiers are a few dozen characters; the bound keeps a damaged file's out of memory
// and out of every request.
inline constexpr Engine::ContentBound AdIdentifierBound{128, "characters"};

template <class Visitor>
void Visit(AdsSettings& settings, Visitor& visit) {
    visit("bannerNetwork", settings.bannerNetwork, AllBannerAdTypes);
    visit("interstitialNetworks", settings.interstitialNetworks, AllInterstitialAdTypes, AdNetworkListBound);
    visit("rewardedNetworks", settings.rewardedNetworks, AllRewardedAdTypes, AdNetworkListBound);
    visit("adsServiceGameId", settings.adsServiceGameId);
    visit("adsServiceBannerId", settings.adsServiceBannerId);
    visit("adsServiceInterstitialId", settings.adsServiceInterstitialId);
    visit("adsServiceRewardedId", settings.adsServiceRewardedId);
    visit("testMode", settings.testMode);
    visit("mobileAdsBannerId", settings.mobileAdsBannerId);
    visit("mobileAdsInterstitialId", settings.mobileAdsInterstitialId);
    visit("mobileAdsRewardedId", settings.mobileAdsRewardedId);
    visit("fill", settings.fill, Engine::AllAdFills);
}

// Where the leaderboard lives and which board is the game's. The write code is a secret:
// whoever has it can change the board. Without both codes the leaderboard is unreachable and
// nothing is sent.
struct LeaderboardSettings {
    // The service's address for boards, ending in "/": an http:// or https:// address.
    std::string baseUrl = "http://dreamlo.com/lb/";
    // Empty, or 44 ASCII letters and digits.
    std::string writeCode;
    // Empty, or 24 lower-case hexadecimal digits.
    std::string readCode;
    // How many entries of the board the screen shows, best first; -1 for all.
    int32_t maxUsers = 100;

    bool Reachable() const { return !writeCode.empty() && !readCode.empty(); }
};

template <class Visitor>
void Visit(LeaderboardSettings& settings, Visitor& visit) {
    visit("base_url", settings.baseUrl);
    visit("write_code", settings.writeCode);
    visit("read_code", settings.readCode);
    visit("max_users", settings.maxUsers);
}

// The settings of one deployment of the game: the addresses and account identifiers of the
// outside services, one section per service, each key with a built-in default. The ad
// identifiers come as a section of their own. Some of them are secrets: no value is ever
// logged or shown in a message.
struct DeploymentSettings {
    ShareSettings share;
    AdsSettings ads;
    LeaderboardSettings leaderboard;
};

template <class Visitor>
void Visit(DeploymentSettings& settings, Visitor& visit) {
    visit("share", settings.share);
    visit("ads", settings.ads);
    visit("leaderboard", settings.leaderboard);
}

// The name of the settings file in the app's configuration folder.
inline constexpr const char* DeploymentSettingsFileName = "settings.json";

// Reads the settings from a JSON file shaped like settings.example.json: every section and key
// may be left out and then keeps its default. An unknown section or key, a value of the wrong
// kind or breaking its key's rule, malformed JSON and a file that cannot be read are refused
// with an Engine::ContentError naming the file and the key, never the value.
DeploymentSettings LoadDeploymentSettings(const std::filesystem::path& file);

// The settings of this run: from chosenFile when one is given (it must be there), else from
// the settings file in configFolder when anything stands at its name, else the defaults.
DeploymentSettings ReadDeploymentSettings(const std::optional<std::filesystem::path>& chosenFile,
                                          const std::optional<std::filesystem::path>& configFolder);

} // namespace Velmora
