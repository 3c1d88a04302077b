/*
 * Builds a ball and its disc shadow with AddBallMesh, then changes the ball and checks that the
 * shadow's place, size and visibility follow. A Step() runs between the changes and each look at
 * the shadow, so the checks see it as a finished frame leaves it. The same ball is moved, grown,
 * rolled, burst and revived in turn, and the later sizes are compared with the width measured
 * first.
 */
#include "game/player/BlobShadow.h"

#include "engine/core/GameObject.h"
#include "game/scenes/PlayerAssembly.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace Velmora::Testing {
namespace {

class BlobShadowTest : public Engine::Testing::EngineTest {
protected:
    BlobShadowTest()
        : root(runtime.CreateObject("Ball")),
          ball(AddBallMesh(root, Unit("SmoothSphere"), std::make_shared<Engine::Material>(),
                           {Unit("Disc"), std::make_shared<Engine::Material>("Shadow")})),
          shadow(*root.FindChild("Shadow")->GetComponent<Engine::MeshRenderer>()) {}

    static std::shared_ptr<const Engine::Mesh> Unit(const char* name) {
        return std::make_shared<const Engine::Mesh>(name,
                                                    Engine::Bounds{Engine::Vec3::Zero, Engine::Vec3::One});
    }

    // Members are initialised in the order declared here, so root must come first and ball second:
    // AddBallMesh gives root the Shadow child that the last lookup dereferences.
    Engine::GameObject& root;
    Engine::MeshRenderer& ball;
    Engine::MeshRenderer& shadow;
};

TEST_F(BlobShadowTest, LiesOnTheTrackUnderTheBallAsWideAsItAndGoesWithIt) {
    root.SetPosition({2.0f, 0.0f, 7.0f});
    EXPECT_FLOAT_EQ(ball.Object().LocalPosition().y, 0.5f) << "the ball rests on the track";
    Step();
    const Engine::Vector3 at = shadow.Object().Position();
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    EXPECT_FLOAT_EQ(at.z, 7.0f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
    const float width = shadow.Object().LocalScale().x;
    EXPECT_GT(width, 1.0f);

    // The ball grows (as the player's does) and rolls: the shadow widens with it, not with the roll.
    ball.Object().SetLocalScale(Engine::Vector3(2.0f));
    ball.Object().SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FLOAT_EQ(shadow.Object().LocalScale().x, 2.0f * width);
    EXPECT_FLOAT_EQ(shadow.Object().LocalScale().z, 2.0f * width);

    // A burst ball leaves no shadow behind, and a revived one gets it back.
    ball.Object().SetActive(false);
    Step();
    // The renderer is what goes off.
    EXPECT_FALSE(shadow.Enabled());
    ball.Object().SetActive(true);
    Step();
    EXPECT_TRUE(shadow.Enabled());
}

} // namespace
} // namespace Velmora::Testing
