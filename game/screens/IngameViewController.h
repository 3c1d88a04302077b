#pragma once

#include "engine/core/GameObject.h"
#include "game/screens/BaseViewController.h"

namespace Velmora {

// The in-game HUD. This version keeps the finish distance it is handed for its progress bar.
class IngameViewController : public Engine::Behaviour<IngameViewController, BaseViewController> {
public:
    IngameViewController() { SetViewType(Velmora::ViewType::INGAME_VIEW); }

    void OnClose() override { Object().SetActive(false); }

    void SetFinishZPosition(float finishZ) {
        finishZPosition = finishZ;
        ++finishZUpdates;
    }
    float FinishZPosition() const { return finishZPosition; }
    // How often the finish distance was handed over (once per level, not again after a revive).
    int FinishZUpdates() const { return finishZUpdates; }

private:
    float finishZPosition = 0.0f;
    int finishZUpdates = 0;
};

} // namespace Velmora
