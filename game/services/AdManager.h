#pragma once

#include "engine/ads/RewardedVideoNetwork.h"
#include "engine/core/Component.h"
#include "game/services/AdService.h"

#include <vector>

namespace Velmora {

// Decides which ad to show when. This version offers rewarded videos from the networks it
// has been given, in list order, and tells the game flow how a video ended on its next frame.
class AdManager : public Engine::Behaviour<AdManager>, public AdService {
public:
    void AddRewardedNetwork(Engine::RewardedVideoNetwork& network) { rewardedNetworks.push_back(&network); }
    bool IsRewardedVideoAdReady() const override;
    void ShowRewardedVideoAd() override;

protected:
    void Update() override;

private:
    // Set when a video closes, acted on in the next Update: a network may close a video from
    // inside the call that showed it, and the game is changed only from the frame's step.
    // Of two closes before that step only the last counts.
    bool isCalledback = false;
    bool isRewarded = false;
    std::vector<Engine::RewardedVideoNetwork*> rewardedNetworks;
};

} // namespace Velmora
