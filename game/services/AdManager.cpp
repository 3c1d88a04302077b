#include "game/services/AdManager.h"

#include <algorithm>

namespace Velmora {

bool AdManager::IsRewardedVideoAdReady() const {
    return std::any_of(
        rewardedNetworks.begin(), rewardedNetworks.end(),
        [](const Engine::RewardedVideoNetwork* network) { return network->IsRewardedVideoReady(); });
}

} // namespace Velmora
