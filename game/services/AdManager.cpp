#include "game/services/AdManager.h"

#include "game/common/RunView.h"
#include "game/screens/ViewManager.h"

#include <algorithm>
#include <utility>

namespace Velmora {

bool AdManager::IsRewardedVideoAdReady() const {
    return std::any_of(
        rewardedNetworks.begin(), rewardedNetworks.end(),
        [](const Engine::RewardedVideoNetwork* network) { return network->IsRewardedVideoReady(); });
}

void AdManager::ShowRewardedVideoAd() {
    for (Engine::RewardedVideoNetwork* network : rewardedNetworks) {
        if (network->IsRewardedVideoReady()) {
            network->ShowRewardedVideo([this](bool watched) {
                isRewarded = watched;
                isCalledback = true;
            });
            return;
        }
    }
}

void AdManager::Update() {
    if (!std::exchange(isCalledback, false)) {
        return;
    }
    RunFlow* flow = RunFlow::Current();
    if (flow == nullptr || flow->IngameState() != IngameState::Ingame_Revive) {
        return;
    }
    if (isRewarded) {
        flow->SetContinueGame();
        return;
    }
    const ViewManager* views = ViewManager::Instance();
    if (views != nullptr && views->ActiveViewType() == ViewType::REVIVE_VIEW) {
        flow->GameOver();
    }
}

} // namespace Velmora
