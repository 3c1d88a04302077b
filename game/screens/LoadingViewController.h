#pragma once

#include "engine/core/GameObject.h"
#include "game/screens/BaseViewController.h"

namespace Velmora {

// The loading screen. For now it only has its type and hides itself when closed.
class LoadingViewController : public Engine::Behaviour<LoadingViewController, BaseViewController> {
public:
    LoadingViewController() { SetViewType(Velmora::ViewType::LOADING_VIEW); }

    void OnClose() override { Object().SetActive(false); }
};

} // namespace Velmora
