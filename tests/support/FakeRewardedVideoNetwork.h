#pragma once

#include "engine/ads/RewardedVideoNetwork.h"

namespace Velmora::Testing {

// A rewarded-video network whose readiness the test decides. A video shown closes at once,
// inside the call, watched to the end unless the test says it is abandoned.
class FakeRewardedVideoNetwork : public Engine::RewardedVideoNetwork {
public:
    bool IsRewardedVideoReady() const override { return ready; }
    void ShowRewardedVideo(ClosedHandler onClosed) override {
        ++shows;
        onClosed(watched);
    }
    void SetReady(bool value) { ready = value; }
    void SetWatched(bool value) { watched = value; }
    int Shows() const { return shows; }

private:
    bool ready = false;
    bool watched = true;
    int shows = 0;
};

} // namespace Velmora::Testing
