#pragma once

#include "engine/core/GameObject.h"
#include "game/screens/BaseViewController.h"

namespace Velmora {

// The end-game screen. For now it only has its type and hides itself when closed.
class EndGameViewController : public Engine::Behaviour<EndGameViewController, BaseViewController> {
public:
    EndGameViewController() { SetViewType(Velmora::ViewType::ENDGAME_VIEW); }

    void OnClose() override { Object().SetActive(false); }
};

} // namespace Velmora
