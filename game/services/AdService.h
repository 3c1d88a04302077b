#pragma once

namespace Velmora {

// What the game flow asks of the ads: whether a rewarded video can be offered for a revive.
class AdService {
public:
    virtual ~AdService() = default;
    virtual bool IsRewardedVideoAdReady() const = 0;
    // Shows the ready rewarded video; the ads tell the game flow how it ended.
    virtual void ShowRewardedVideoAd() = 0;
};

// The game without ads: a video is never ready, so a burst ball is never offered a revive.
class NullAdService final : public AdService {
public:
    bool IsRewardedVideoAdReady() const override { return false; }
    void ShowRewardedVideoAd() override {}
};

} // namespace Velmora
