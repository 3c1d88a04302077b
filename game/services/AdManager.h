#pragma once

#include "engine/ads/RewardedVideoNetwork.h"
#include "engine/core/Component.h"
#include "game/services/AdService.h"

#include <vector>

namespace Velmora {

// Decides which ad to show when. This version answers whether a rewarded video is ready,
// from the networks it has been given, in list order.
class AdManager : public Engine::Behaviour<AdManager>, public AdService {
public:
    void AddRewardedNetwork(Engine::RewardedVideoNetwork& network) { rewardedNetworks.push_back(&network); }
    bool IsRewardedVideoAdReady() const override;

private:
    std::vector<Engine::RewardedVideoNetwork*> rewardedNetworks;
};

} // namespace Velmora
