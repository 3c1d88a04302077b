#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"

namespace Velmora {

// The camera's follow and shake. This version takes the shake request and announces it;
// the follow and the shake motion come with the camera.
class CameraController : public Engine::Behaviour<CameraController> {
public:
    static CameraController* Instance() { return instance.Get(); }

    void Shake();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<CameraController> instance;
};

} // namespace Velmora
