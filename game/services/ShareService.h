#pragma once

#include <string>

namespace Velmora {

// Sharing a picture of the game as the player sees it.
class ShareService {
public:
    virtual ~ShareService() = default;
    // A picture of the screen is saved at the end of this frame.
    virtual void CreateScreenshot() = 0;
    // Offers the last screenshot with the game's store address.
    virtual void ShareScreenshot() = 0;
    // The game's page in the store (a deployment setting); empty when there is none.
    virtual const std::string& AppUrl() const = 0;
};

// The game without sharing: no screenshot is taken.
class NullShareService final : public ShareService {
public:
    void CreateScreenshot() override {}
    void ShareScreenshot() override {}
    const std::string& AppUrl() const override { return noUrl; }

private:
    std::string noUrl;
};

} // namespace Velmora
