#pragma once

#include "engine/core/GameObject.h"
#include "game/screens/BaseViewController.h"

namespace Velmora {

// The home screen. For now it only has its type and hides itself when closed.
class HomeViewController : public Engine::Behaviour<HomeViewController, BaseViewController> {
public:
    HomeViewController() { SetViewType(Velmora::ViewType::HOME_VIEW); }

    void OnClose() override { Object().SetActive(false); }
};

} // namespace Velmora
