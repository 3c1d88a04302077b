#pragma once

#include "engine/core/GameObject.h"
#include "game/screens/BaseViewController.h"

namespace Velmora {

// The leaderboard screen. For now it only has its type and hides itself when closed.
class LeaderboardViewController : public Engine::Behaviour<LeaderboardViewController, BaseViewController> {
public:
    LeaderboardViewController() { SetViewType(Velmora::ViewType::LEADERBOARD_VIEW); }

    void OnClose() override { Object().SetActive(false); }
};

} // namespace Velmora
