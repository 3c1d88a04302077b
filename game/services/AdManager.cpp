#include "game/services/AdManager.h"

#include "game/common/RunView.h"
#include "game/screens/ViewManager.h"

#include <utility>

#include <algorithm>

namespace Velmora {

bool AdManager::IsRewardedVideoAdReady() const {
    return std::any_of(
        rewardedNetworks.begin(), rewardedNetworks.end(),
        [](const Engine::RewardedVideoNetwork* network) { return network->IsRewardedVideoReady(); });
}

void AdManager::ShowRewardedVideoAd() {
    for (Engine::RewardedVideoNetwork* network : rewardedNetworks) {
        if (network->IsRewardedVideoReady()) {
            network->ShowRewardedVideo(
                [this](bool watched) { (watched ? rewardedVideoWatched : rewardedVideoAbandoned) = true; });
            return;
        }
    }
}

void AdManager::Update() {
    RunFlow* flow = RunFlow::Current();
    const bool reviving = flow != nullptr && flow->IngameState() == IngameState::Ingame_Revive;
    if (std::exchange(rewardedVideoWatched, false) && reviving) {
        flow->SetContinueGame();
    }
    if (std::exchange(rewardedVideoAbandoned, false) && reviving) {
        const ViewManager* views = ViewManager::Instance();
        if (views != nullptr && views->ActiveViewType() == ViewType::REVIVE_VIEW) {
            flow->GameOver();
        }
    }
}

} // namespace Velmora
