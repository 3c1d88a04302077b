#pragma once

#include "game/common/IngameState.h"
#include "game/services/AdTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Velmora {

// One interstitial rule: every ingameStateNumberWhenShowingAd-th time the game flow enters
// ingameStateWhenShowingAd, the first ready network of the list shows one after the delay.
class InterstitialAdConfiguration {
public:
    InterstitialAdConfiguration() = default;
    InterstitialAdConfiguration(IngameState state, int32_t number, float delay,
                                std::vector<InterstitialAdType> networks)
        : ingameStateWhenShowingAd(state), ingameStateNumberWhenShowingAd(number),
          delayTimeWhenShowingAd(delay), listInterstitialAdType(std::move(networks)) {}

    IngameState IngameStateWhenShowingAd() const { return ingameStateWhenShowingAd; }
    int32_t IngameStateNumberWhenShowingAd() const { return ingameStateNumberWhenShowingAd; }
    float DelayTimeWhenShowingAd() const { return delayTimeWhenShowingAd; }
    const std::vector<InterstitialAdType>& ListInterstitialAdType() const { return listInterstitialAdType; }

private:
    IngameState ingameStateWhenShowingAd = IngameState::Ingame_CompleteLevel;
    int32_t ingameStateNumberWhenShowingAd = 3;
    float delayTimeWhenShowingAd = 2.0f;
    std::vector<InterstitialAdType> listInterstitialAdType;
};

} // namespace Velmora
