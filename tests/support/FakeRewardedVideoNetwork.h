#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/services/AdNetworkAdapters.h"

namespace Engine {
class GameObject;
}

namespace Velmora {
class AdManager;
}

namespace Velmora::Testing {

// A rewarded-video network whose readiness the test decides. A video shown closes at once,
// inside the call, watched to the end unless the test says it is abandoned; or, when the test
// says so, once the ads' delay has passed in game time, as a network shows it (game time
// stands still while it plays).
class FakeRewardedVideoNetwork {
public:
    void SetReady(bool value) { ready = value; }
    void SetWatched(bool value) { watched = value; }
    void SetShownAfterTheDelay(bool value) { shownAfterTheDelay = value; }
    int Shows() const { return shows; }

private:
    friend class FakeRewardedVideoAdapter;
    bool ready = false;
    bool watched = true;
    bool shownAfterTheDelay = false;
    int shows = 0;
};

// The ads' ADS_SERVICE network in a test scene, playing the fake network's videos.
class FakeRewardedVideoAdapter final : public Engine::Behaviour<FakeRewardedVideoAdapter>,
                                       public AdsServiceAdapter {
public:
    explicit FakeRewardedVideoAdapter(FakeRewardedVideoNetwork& videos) : network(&videos) {}

    void ShowBanner(float) override {}
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial(float) override {}
    bool IsRewardedVideoReady() const override { return network->ready; }
    void ShowRewardedVideo(float delay) override;

private:
    void PlayVideo();
    Engine::Task CRPlayingVideoAfter(float delay);

    FakeRewardedVideoNetwork* network;
};

// The ads under `services`, offering the fake network's rewarded videos.
AdManager& AddFakeAds(Engine::GameObject& services, FakeRewardedVideoNetwork& videos);

} // namespace Velmora::Testing
