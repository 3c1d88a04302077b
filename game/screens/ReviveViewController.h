#pragma once

#include "engine/core/GameObject.h"
#include "game/screens/BaseViewController.h"

namespace Velmora {

// The revive screen. For now it only has its type and hides itself when closed.
class ReviveViewController : public Engine::Behaviour<ReviveViewController, BaseViewController> {
public:
    ReviveViewController() { SetViewType(Velmora::ViewType::REVIVE_VIEW); }

    void OnClose() override { Object().SetActive(false); }
};

} // namespace Velmora
