#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/levelplay/ObstacleSettings.h"

namespace Velmora {

// A pendulum swinging about its local z axis. Its frequency and direction are drawn afresh
// every time the tile comes into play, but its phase follows the game clock, so swingers with
// the same draws swing in step whenever they appeared.
class SwingerObstacleController : public Engine::Behaviour<SwingerObstacleController> {
public:
    SwingerObstacleController() = default;
    explicit SwingerObstacleController(Engine::Ref<Engine::GameObject> swinger,
                                       const SwingerObstacleSettings& editorSettings = {})
        : settings(editorSettings), swingerTrans(swinger) {}

    const SwingerObstacleSettings& Settings() const { return settings; }
    Engine::GameObject* SwingerTrans() const { return swingerTrans.Get(); }
    // The rest, captured when the swinger is made.
    const Engine::Quaternion& StartQuaternion() const { return startQuaternion; }
    // Drawn when enabled.
    float SwingingSpeed() const { return swingingSpeed; }
    float Direction() const { return direction; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    SwingerObstacleSettings settings;
    Engine::Ref<Engine::GameObject> swingerTrans;
    Engine::Quaternion startQuaternion = Engine::IdentityRotation;
    float swingingSpeed = 0.0f;
    float direction = 1.0f;
};

} // namespace Velmora
