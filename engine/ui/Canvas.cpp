#include "engine/ui/Canvas.h"

#include "engine/core/Clock.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Canvas::OnEnable() {
    joined = &UiSystem::Current();
    joined->Add(*this);
}

void Canvas::OnDisable() {
    // A screen shown again starts with no field focused.
    screen.Unfocus();
    if (joined != nullptr) {
        joined->Remove(*this);
        joined = nullptr;
    }
}

void Canvas::Update() {
    screen.Animate(Time().UnscaledDeltaTime());
    screen.DeliverClicks();
}

} // namespace Engine
