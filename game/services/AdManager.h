#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Velmora {

// One ad network as the scheduler sees it for rewarded videos.
class RewardedVideoNetwork {
public:
    virtual ~RewardedVideoNetwork() = default;
    virtual bool IsRewardedVideoReady() const = 0;
};

// Decides which ad to show when. This version answers whether a rewarded video is ready,
// from the networks it has been given, in list order.
class AdManager : public Engine::Behaviour<AdManager> {
public:
    void AddRewardedNetwork(RewardedVideoNetwork& network) { rewardedNetworks.push_back(&network); }
    bool IsRewardedVideoAdReady() const;

private:
    std::vector<RewardedVideoNetwork*> rewardedNetworks;
};

} // namespace Velmora
