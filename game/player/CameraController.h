#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Task.h"
#include "engine/math/Math.h"

namespace Velmora {

// The main camera of the "Ingame" scene. It keeps the offset from the ball it has on the
// first frame, smoothing the ball's sideways and forward motion but never its height, and
// only while the player is living: at a burst or at the finish it stays where it is. At a
// burst it shakes briefly and comes back to exactly where it was.
class CameraController : public Engine::Behaviour<CameraController> {
public:
    struct Settings {
        float smoothTime = 0.15f;    // seconds the follow takes to catch up
        float shakeDuration = 0.5f;  // the shake's budget, used up at decreaseFactor per second
        float shakeAmount = 0.25f;   // the largest displacement of the shake, world units
        float decreaseFactor = 1.5f; // must be greater than 0, or the shake never ends
    };

    CameraController() = default;
    explicit CameraController(Settings editorSettings) : settings(editorSettings) {}

    static CameraController* Instance() { return instance.Get(); }

    // Starts the shake and returns at once; it begins 0.15 s later, around where the camera
    // is then.
    void Shake();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static constexpr float shakeDelay = 0.15f;

    Engine::Task CRSharking();

    static inline Engine::Ref<CameraController> instance;

    Settings settings;
    Engine::Vector3 offset = Engine::Vec3::Zero;
    // The follow's running velocity, kept across pauses.
    Engine::Vector3 velocity = Engine::Vec3::Zero;
};

} // namespace Velmora
