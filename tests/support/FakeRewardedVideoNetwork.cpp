/*
 * Plays a fake video by counting it and reporting its close to the ads, either inside
 * ShowRewardedVideo or from a task that waits out the delay first. AddFakeAds puts the adapter and
 * an AdManager that uses it under the services object.
 */
#include "tests/support/FakeRewardedVideoNetwork.h"

#include "engine/core/GameObject.h"
#include "game/services/AdManager.h"
#include "game/services/ServicesManager.h"

namespace Velmora::Testing {

void FakeRewardedVideoAdapter::ShowRewardedVideo(float delay) {
    if (network->shownAfterTheDelay) {
        StartTask(CRPlayingVideoAfter(delay));
    } else {
        PlayVideo();
    }
}

void FakeRewardedVideoAdapter::PlayVideo() {
    // Counted before the report, so code that the close sets off already sees this video in Shows.
    ++network->shows;
    ServicesManager::Ads().OnRewardedVideoClosed(network->watched);
}

Engine::Task FakeRewardedVideoAdapter::CRPlayingVideoAfter(float delay) {
    co_await Engine::WaitForSeconds(delay);
    PlayVideo();
}

AdManager& AddFakeAds(Engine::GameObject& services, FakeRewardedVideoNetwork& videos) {
    Engine::GameObject& ads = services.CreateChild("AdManager");
    auto& network = ads.CreateChild("AdsServiceController").AddComponent<FakeRewardedVideoAdapter>(videos);
    AdManager::Settings settings;
    settings.listRewardedAdType = {RewardedAdType::ADS_SERVICE};
    settings.adsServiceController = Engine::Ref<FakeRewardedVideoAdapter>(network);
    return ads.AddComponent<AdManager>(std::move(settings));
}

} // namespace Velmora::Testing
