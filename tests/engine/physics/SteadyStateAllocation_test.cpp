#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tools/allocation/AllocationCounter.h"

#include <cmath>

namespace Engine::Testing {
namespace {

// A stretch of track in play: tiles and balls that are recycled (switched off, moved ahead,
// switched on), a sliding saw, a kinematic hammer, bricks at rest and one body kept sliding
// on the floor.
class SteadyStateTest : public PhysicsTest {
protected:
    void SetUp() override {
        Place("Floor", {0.0f, -0.5f, 50.0f}).AddComponent<BoxCollider>(Vector3{10.0f, 1.0f, 100.0f});
        for (int i = 0; i < 100; ++i) {
            const float z = static_cast<float>(i);
            GameObject& tile = Place("Tile", {0.0f, -0.5f, z});
            tile.AddComponent<BoxCollider>(Vector3{10.0f, 1.0f, 1.0f});
            GameObject& ball = Place("Ball", {static_cast<float>(i % 9) - 4.0f, 0.5f, z});
            ball.SetLayer(4);
            ball.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
            pieces.push_back(&tile);
            pieces.push_back(&ball);
        }
        saw = &Place("Saw", {0.0f, 0.5f, 20.0f});
        saw->SetLayer(6);
        saw->AddComponent<CylinderCollider>(1.0f, 0.2f, ShapeAxis::Z);
        hammer = &Place("Hammer", {0.0f, 1.0f, 40.0f});
        hammer->AddComponent<BoxCollider>(Vector3{1.0f, 2.0f, 1.0f});
        hammer->AddComponent<Rigidbody>().SetIsKinematic(true);
        for (int i = 0; i < 20; ++i) {
            GameObject& brick =
                Place("Brick", {static_cast<float>(i % 5) - 2.0f, 0.5f, 90.0f + static_cast<float>(i / 5)});
            brick.AddComponent<BoxCollider>();
            brick.AddComponent<Rigidbody>();
        }
        GameObject& sliderObject = Place("Slider", {0.0f, 0.5f, 60.0f});
        sliderObject.AddComponent<BoxCollider>();
        slider = &sliderObject.AddComponent<Rigidbody>();
        player = &Place("Player", {0.0f, 0.5f, 0.0f});
        player->SetLayer(8);
        player->AddComponent<SphereCollider>(0.5f);
    }

    // One frame's worth of the game's physics work: things move, the pieces and the ball
    // ask their questions, the world steps.
    void Frame(int frame) {
        const float t = static_cast<float>(frame) * 0.02f;
        player->SetPosition({4.0f * std::sin(t), 0.5f, std::fmod(t * 10.0f, 100.0f)});
        saw->SetPosition({4.0f * std::sin(t * 3.0f), 0.5f, 20.0f});
        saw->SetLocalEulerAngles({0.0f, 0.0f, t * 360.0f});
        hammer->SetLocalEulerAngles({0.0f, 0.0f, 45.0f * std::sin(t * 2.0f)});
        slider->AddForce({20.0f * std::cos(t), 0.0f, 20.0f * std::sin(t)});
        if (frame % 5 == 0) {
            GameObject& piece = *pieces[static_cast<size_t>(frame / 5) % pieces.size()];
            const Vector3 was = piece.Position();
            piece.SetActive(false);
            piece.SetPosition({was.x, was.y, std::fmod(was.z + 50.0f, 100.0f)});
            piece.SetActive(true);
        }
        const Vector3 at = player->Position();
        for (uint32_t mask : {LayerMask::Of(6), LayerMask::Of(7), LayerMask::Everything, LayerMask::Of(4)}) {
            Physics::OverlapSphere(at, 0.5f, mask, found);
        }
        for (int ball = 0; ball < 10; ++ball) {
            Physics::OverlapSphere({0.0f, 0.5f, at.z + static_cast<float>(ball)}, 0.5f, LayerMask::Of(8),
                                   found);
        }
        Physics::OverlapBox({0.0f, 0.0f, at.z}, {5.0f, 5.0f, 0.1f}, IdentityRotation, LayerMask::Of(8),
                            found);
        world.FixedStep(0.02f);
    }

    GameObject* saw = nullptr;
    GameObject* hammer = nullptr;
    GameObject* player = nullptr;
    Rigidbody* slider = nullptr;
    std::vector<GameObject*> pieces;
    std::vector<Collider*> found;
};

TEST_F(SteadyStateTest, QueriesStepsAndRecycledPiecesAllocateNothing) {
    // A lap of every motion and of the recycling warms Bullet's pools and free lists and the
    // result capacity; the bricks come to rest.
    int frame = 0;
    for (; frame < 2000; ++frame) {
        Frame(frame);
    }
    const uint64_t before = Velmora::Tools::AllocationCount();
    for (; frame < 2500; ++frame) {
        Frame(frame);
    }
    EXPECT_EQ(Velmora::Tools::AllocationCount() - before, 0u);
    EXPECT_GT(glm::length(slider->Velocity()), 0.0f) << "the slider should still be moving";
}

} // namespace
} // namespace Engine::Testing
