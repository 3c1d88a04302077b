#pragma once

#include "engine/core/Component.h"

namespace Velmora {

// Screenshot sharing. This version takes the screenshot request and announces it; the
// capture and the share sheet come with the sharing service.
class ShareManager : public Engine::Behaviour<ShareManager> {
public:
    // A picture of the screen is saved at the end of this frame.
    void CreateScreenshot();
};

} // namespace Velmora
