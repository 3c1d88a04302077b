#pragma once

#include "engine/core/Component.h"
#include "game/services/ShareService.h"

#include <string>

namespace Velmora {

// Screenshot sharing. This version takes the screenshot request and announces it; the
// capture and the share sheet (Engine::ShareSheet) come with the sharing backend.
class ShareManager : public Engine::Behaviour<ShareManager>, public ShareService {
public:
    ShareManager() = default;
    explicit ShareManager(std::string storeUrl) : appUrl(std::move(storeUrl)) {}

    void CreateScreenshot() override;
    void ShareScreenshot() override;
    const std::string& AppUrl() const override { return appUrl; }

private:
    std::string shareText = "Can you beat my score!!!";
    std::string shareSubject = "Share With";
    std::string appUrl;
};

} // namespace Velmora
