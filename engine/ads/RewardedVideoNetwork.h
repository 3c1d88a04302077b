#pragma once

#include <functional>

namespace Engine {

// One ad network's rewarded videos, the backend a platform's ad SDK plugs in as. The game's
// ad scheduler asks every network it has in turn.
class RewardedVideoNetwork {
public:
    // Called once the video has closed: whether it was watched to the end, which earns the
    // reward.
    using ClosedHandler = std::function<void(bool watched)>;

    virtual ~RewardedVideoNetwork() = default;
    virtual bool IsRewardedVideoReady() const = 0;
    // Shows the loaded video; onClosed is called on the main thread.
    virtual void ShowRewardedVideo(ClosedHandler onClosed) = 0;
};

// A platform without an ad SDK: no video is ever ready, and one shown anyway closes at once
// unwatched.
class NullRewardedVideoNetwork final : public RewardedVideoNetwork {
public:
    bool IsRewardedVideoReady() const override { return false; }
    void ShowRewardedVideo(ClosedHandler onClosed) override { onClosed(false); }
};

} // namespace Engine
