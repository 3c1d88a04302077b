#pragma once

#include "engine/core/Component.h"
#include "game/services/ShareService.h"

namespace Velmora {

// Screenshot sharing. This version takes the screenshot request and announces it; the
// capture and the share sheet (Engine::ShareSheet) come with the sharing backend.
class ShareManager : public Engine::Behaviour<ShareManager>, public ShareService {
public:
    void CreateScreenshot() override;
};

} // namespace Velmora
