#pragma once

namespace Velmora {

// Sharing a picture of the game as the player sees it.
class ShareService {
public:
    virtual ~ShareService() = default;
    // A picture of the screen is saved at the end of this frame.
    virtual void CreateScreenshot() = 0;
};

// The game without sharing: no screenshot is taken.
class NullShareService final : public ShareService {
public:
    void CreateScreenshot() override {}
};

} // namespace Velmora
