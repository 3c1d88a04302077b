// The finger's travel in world units: measured on the portrait column, at a scale that neither
// the window's shape nor the camera's place changes.
#include "game/player/FingerTravel.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScale.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace Velmora {
namespace {

constexpr float fingerDepth = 25.0f;

class FingerTravelTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        camera.SetPosition({0.0f, 9.0f, -12.0f});
        camera.SetLocalEulerAngles({25.0f, 0.0f, 0.0f});
        lens.SetNarrowestAspect(9.0f / 16.0f);
    }

    // The world x the camera shows at screen x on the installed screen, at the finger's depth.
    float WorldX(float screenX) const { return lens.ScreenToWorldPoint({screenX, 400.0f, fingerDepth}).x; }

    Engine::GameObject& camera = runtime.CreateObject("Camera");
    Engine::Camera& lens = camera.AddComponent<Engine::Camera>();
};

// On a 9:16 phone and on a taller one the column is the whole screen, and a finger's travel is
// the world travel the camera shows; on any other screen a swipe across the column is as long.
TEST_F(FingerTravelTest, ASwipeAcrossTheColumnIsTheWorldTheCameraShowsAcrossAPhone) {
    const float phoneSwipe = WorldX(Engine::Input::DefaultScreenSize.x) - WorldX(0.0f);
    const Engine::Vector2 screens[] = {
        {540.0f, 960.0f}, {1080.0f, 2340.0f}, {1280.0f, 720.0f}, {1920.0f, 1080.0f}, {700.0f, 700.0f}};
    for (const Engine::Vector2& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        Engine::ScriptedPointer shaped(runtime.GetClock(), screen);
        const auto installed = Engine::Input::Use(shaped);
        const float column = Engine::ReferenceCanvasSize.x * Engine::CanvasPlacement(screen).scale.x;
        EXPECT_NEAR(FingerWorldPerPixel(lens, screen) * column, phoneSwipe, 1e-3f);
        if (screen.x / screen.y <= 9.0f / 16.0f) {
            EXPECT_NEAR(FingerWorldPerPixel(lens, screen) * 100.0f, WorldX(300.0f) - WorldX(200.0f), 1e-4f);
        }
        camera.SetPosition(camera.Position() + Engine::Vector3(3.0f, 0.0f, 50.0f));
        EXPECT_NEAR(FingerWorldPerPixel(lens, screen) * column, phoneSwipe, 1e-3f) << "the camera moved";
    }
}

TEST_F(FingerTravelTest, AWindowWithNoAreaTravelsNothing) {
    for (const Engine::Vector2& screen : {Engine::Vector2{0.0f, 0.0f}, Engine::Vector2{800.0f, 0.0f}}) {
        EXPECT_EQ(FingerWorldPerPixel(lens, screen), 0.0f);
    }
}

} // namespace
} // namespace Velmora
