/*
 * Checks which colliders the sphere and box overlap queries return, depending on layers, active
 * state, placement, scale, settings and exact distance. Objects are placed through the fixture and
 * queried at once, with no physics step in between, so a correct answer needs the query to work
 * with the current state of the objects. Many tests probe through At, whose ball of radius 0.001
 * is nearly a point, so the expected hits follow from a shape's extents. Two parameterized suites
 * then pin down the border, where touching counts as overlapping, and the last test queries
 * without the fixture's world.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

using OverlapTest = PhysicsTest;

// Sets the layer before the collider exists, so the box starts out on it; a later change of layer
// is tested separately.
BoxCollider& BoxOnLayer(GameObject& object, int layer) {
    object.SetLayer(layer);
    return object.AddComponent<BoxCollider>();
}

TEST_F(OverlapTest, FindsOnlyCollidersOnTheMaskedLayers) {
    BoxCollider& three = BoxOnLayer(Place("Three", Vec3::Zero), 3);
    BoxOnLayer(Place("Five", Vec3::Zero), 5);
    BoxCollider& seven = BoxOnLayer(Place("Seven", Vec3::Zero), 7);

    std::vector<Collider*> results{&three}; // stale entries are cleared
    EXPECT_EQ(Physics::OverlapSphere(Vec3::Zero, 0.5f, LayerMask::Of(3, 7), results), 2);
    EXPECT_THAT(results, UnorderedElementsAre(&three, &seven));
    // An empty mask must still clear the two entries left by the query before.
    EXPECT_EQ(Physics::OverlapSphere(Vec3::Zero, 0.5f, LayerMask::Nothing, results), 0);
    EXPECT_THAT(results, IsEmpty());
    EXPECT_EQ(Physics::OverlapBox(Vec3::Zero, Vec3::One, IdentityRotation, LayerMask::Everything, results),
              3);
}

TEST_F(OverlapTest, UsesTheLayerTheObjectHasAtTheTimeOfTheQuery) {
    BoxCollider& box = BoxOnLayer(Place("Box", Vec3::Zero), 3);
    // The collider is already in place on layer 3 here, so a layer remembered from when it was
    // added would fail both checks below.
    box.Object().SetLayer(4);
    EXPECT_THAT(At(Vec3::Zero, LayerMask::Of(3)), IsEmpty());
    EXPECT_THAT(At(Vec3::Zero, LayerMask::Of(4)), ElementsAre(&box));
}

TEST_F(OverlapTest, FindsCollidersOnlyWhileEnabledOnActiveObjects) {
    GameObject& parent = Place("Parent", Vec3::Zero);
    GameObject& child = parent.CreateChild("Child");
    BoxCollider& box = child.AddComponent<BoxCollider>();

    child.SetActive(false);
    EXPECT_THAT(At(Vec3::Zero), IsEmpty());
    child.SetActive(true);
    EXPECT_THAT(At(Vec3::Zero), ElementsAre(&box));
    // The child's own switch stays on; an inactive parent alone is enough to hide its collider.
    parent.SetActive(false);
    EXPECT_THAT(At(Vec3::Zero), IsEmpty());
    parent.SetActive(true);
    box.SetEnabled(false);
    EXPECT_THAT(At(Vec3::Zero), IsEmpty());
    box.SetEnabled(true);
    EXPECT_THAT(At(Vec3::Zero), ElementsAre(&box));
}

TEST_F(OverlapTest, SeesPlacementsMadeThisFrameWithoutAPhysicsStep) {
    GameObject& parent = Place("Parent", Vec3::Zero);
    GameObject& child = parent.CreateChild("Child");
    child.SetLocalPosition({0.0f, 0.0f, 2.0f});
    SphereCollider& ball = child.AddComponent<SphereCollider>(0.5f);
    BoxCollider& box = Place("Box", Vec3::Zero).AddComponent<BoxCollider>();
    // This first query looks at both shapes before they move, so a placement kept from it would
    // show up as a wrong answer below.
    EXPECT_THAT(At({0.0f, 0.0f, 2.0f}), ElementsAre(&ball));
    const int64_t steps = runtime.PhysicsStepCount();

    box.Object().SetPosition({5.0f, 0.0f, 0.0f});
    // Moves the ball only through its parent: (0, 3, 0) plus the local (0, 0, 2) puts it at (0, 3,
    // 2).
    parent.SetPosition({0.0f, 3.0f, 0.0f});

    EXPECT_THAT(At(Vec3::Zero), IsEmpty());
    EXPECT_THAT(At({5.0f, 0.0f, 0.0f}), ElementsAre(&box));
    EXPECT_THAT(At({0.0f, 0.0f, 2.0f}), IsEmpty());
    EXPECT_THAT(At({0.0f, 3.0f, 2.0f}), ElementsAre(&ball));
    // An unchanged count proves that the queries picked up the moves by themselves and that no
    // step did it for them.
    EXPECT_EQ(runtime.PhysicsStepCount(), steps);
}

TEST_F(OverlapTest, FollowsMovesFromAnyObjectAboveAndChangesOfParent) {
    GameObject& grandparent = Place("Grandparent", Vec3::Zero);
    // Two levels lie between the moved object and the collider's own, so a check of the direct
    // parent alone would miss the move.
    GameObject& child = grandparent.CreateChild("Parent").CreateChild("Child");
    SphereCollider& ball = child.AddComponent<SphereCollider>(0.5f);
    GameObject& elsewhere = Place("Elsewhere", {20.0f, 0.0f, 0.0f});
    EXPECT_THAT(At(Vec3::Zero), ElementsAre(&ball));

    // Moves that leave the ball where it is, looked at in between, do not hide a later one.
    elsewhere.SetPosition({30.0f, 0.0f, 0.0f});
    EXPECT_THAT(At(Vec3::Zero), ElementsAre(&ball));
    grandparent.SetPosition({0.0f, 4.0f, 0.0f});
    EXPECT_THAT(At(Vec3::Zero), IsEmpty());
    EXPECT_THAT(At({0.0f, 4.0f, 0.0f}), ElementsAre(&ball));

    // With false the child keeps its local position of zero, so it lands on Elsewhere at x 30
    // instead of staying at y 4.
    child.SetParent(&elsewhere, false);
    EXPECT_THAT(At({0.0f, 4.0f, 0.0f}), IsEmpty());
    EXPECT_THAT(At({30.0f, 0.0f, 0.0f}), ElementsAre(&ball));
}

TEST_F(OverlapTest, ClosestPointsFollowMovesAboveAfterAQuery) {
    GameObject& parent = Place("Parent", Vec3::Zero);
    BoxCollider& box = parent.CreateChild("Box").AddComponent<BoxCollider>();
    // Has the box's placement looked at before the move, so that a stale one would show in the
    // closest point and centre below.
    EXPECT_THAT(At(Vec3::Zero), ElementsAre(&box));
    EXPECT_EQ(box.ClosestPoint({5.0f, 0.0f, 0.0f}), Vector3(0.5f, 0.0f, 0.0f));

    parent.SetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(box.ClosestPoint({5.0f, 0.0f, 10.0f}), Vector3(0.5f, 0.0f, 10.0f));
    EXPECT_EQ(box.WorldCenter(), Vector3(0.0f, 0.0f, 10.0f));
    box.SetEnabled(false); // out of the world: its own look at the object
    parent.SetPosition({0.0f, 3.0f, 0.0f});
    EXPECT_EQ(box.WorldCenter(), Vector3(0.0f, 3.0f, 0.0f));
}

TEST_F(OverlapTest, ABoxFindsEveryKindOfShapeWhollyInsideItAndNoneJustOutside) {
    // A long box turned a quarter about y: 1 across x, 8 along z, 2 high.
    const Quaternion quarterTurn = glm::angleAxis(glm::radians(90.0f), Vec3::Up);
    // Given along the box's own axes. The turn swaps x and z, so in the world the box reaches 0.5
    // on x, 1 on y and 4 on z.
    const Vector3 halfExtents{4.0f, 1.0f, 0.5f};
    std::vector<Collider*> inside{
        &Place("Box", {0.0f, 0.0f, -3.0f}).AddComponent<BoxCollider>(Vector3{0.5f, 0.5f, 0.5f}),
        &Place("Ball", {0.0f, 0.5f, -1.0f}).AddComponent<SphereCollider>(0.3f),
        &Place("Capsule", {0.0f, 0.0f, 1.0f}).AddComponent<CapsuleCollider>(0.2f, 1.5f, ShapeAxis::Y),
        &Place("Cylinder", {0.2f, -0.3f, 3.0f}).AddComponent<CylinderCollider>(0.2f, 0.5f, ShapeAxis::Z)};
    // A shape with a rotation of its own, unlike that of the query box.
    GameObject& turned = Place("Turned", {0.0f, 0.0f, 0.0f});
    turned.SetRotation(glm::angleAxis(glm::radians(30.0f), Vec3::Forward));
    inside.push_back(&turned.AddComponent<BoxCollider>(Vector3{0.3f, 0.3f, 0.3f}));
    // The three misses end just past a face: the ball begins at x 0.62 - 0.1 = 0.52 against 0.5,
    // the box at z 4.12 - 0.1 = 4.02 against 4, and the cylinder at y 1.2 - 0.05 = 1.15 against 1.
    // If the turn were ignored, the first and last would be hit.
    Place("BesideTheSide", {0.62f, 0.0f, 0.0f}).AddComponent<SphereCollider>(0.1f);
    Place("BeyondTheEnd", {0.0f, 0.0f, 4.12f}).AddComponent<BoxCollider>(Vector3{0.2f, 0.2f, 0.2f});
    Place("AboveTheTop", {0.0f, 1.2f, 2.0f}).AddComponent<CylinderCollider>(0.5f, 0.1f, ShapeAxis::Y);

    std::vector<Collider*> found;
    Physics::OverlapBox(Vec3::Zero, halfExtents, quarterTurn, LayerMask::Everything, found);
    EXPECT_THAT(found, UnorderedElementsAreArray(inside));
}

TEST_F(OverlapTest, ScalesShapesWithTheirObjects) {
    GameObject& parent = Place("Parent", Vec3::Zero);
    GameObject& child = parent.CreateChild("Child");
    SphereCollider& ball = child.AddComponent<SphereCollider>(0.5f);
    BoxCollider& box = Place("Box", {10.0f, 0.0f, 0.0f}).AddComponent<BoxCollider>(Vector3{1.0f, 1.0f, 1.0f});

    parent.SetLocalScale({1.0f, 3.0f, 1.0f}); // the ball's radius grows with the largest axis
    box.Object().SetLocalScale({4.0f, 1.0f, 1.0f});

    // The radius is 0.5 * 3 = 1.5 in all directions, although the parent is stretched along y
    // only; 1.4 on z is inside and 1.6 outside.
    EXPECT_THAT(At({0.0f, 0.0f, 1.4f}), ElementsAre(&ball));
    EXPECT_THAT(At({0.0f, 0.0f, 1.6f}), IsEmpty());
    // The box stretches per axis: its half size on x is 0.5 * 4 = 2, so it ends at 12, while on z
    // it still ends at 0.5.
    EXPECT_THAT(At({11.9f, 0.0f, 0.0f}), ElementsAre(&box));
    EXPECT_THAT(At({10.0f, 0.0f, 0.6f}), IsEmpty());
}

TEST_F(OverlapTest, TurnsShapesWithTheirObjectsAndBoxQueriesWithTheirRotation) {
    const Quaternion quarterTurn = glm::angleAxis(glm::radians(90.0f), Vec3::Up);
    GameObject& beamObject = Place("Beam", Vec3::Zero);
    BoxCollider& beam = beamObject.AddComponent<BoxCollider>(Vector3{4.0f, 0.2f, 0.2f});
    beamObject.SetRotation(quarterTurn); // now along z

    EXPECT_THAT(At({0.0f, 0.0f, 1.8f}), ElementsAre(&beam));
    EXPECT_THAT(At({1.8f, 0.0f, 0.0f}), IsEmpty());

    // Takes the beam out of the way, since it lies where the box queries below look and would be
    // counted with the ball.
    beamObject.SetActive(false);
    SphereCollider& ball = Place("Ball", {0.0f, 0.0f, 1.8f}).AddComponent<SphereCollider>(0.1f);
    std::vector<Collider*> found;
    // Half extents, so the query reaches 2 along its own x. Unturned it passes the ball at z 1.8
    // by; turned a quarter about y it runs along z and contains it.
    const Vector3 thinAlongX{2.0f, 0.05f, 0.05f};
    EXPECT_EQ(Physics::OverlapBox(Vec3::Zero, thinAlongX, IdentityRotation, LayerMask::Everything, found), 0);
    EXPECT_EQ(Physics::OverlapBox(Vec3::Zero, thinAlongX, quarterTurn, LayerMask::Everything, found), 1);
    EXPECT_THAT(found, ElementsAre(&ball));
}

TEST_F(OverlapTest, FollowsChangedColliderSettings) {
    BoxCollider& box = Place("Box", Vec3::Zero).AddComponent<BoxCollider>();
    // The box now spans y 4.5 to 5.5 while its object stays at the origin, so the origin is free.
    box.SetCenter({0.0f, 5.0f, 0.0f});
    EXPECT_THAT(At(Vec3::Zero), IsEmpty());
    EXPECT_THAT(At({0.0f, 5.0f, 0.0f}), ElementsAre(&box));
    // Growing about the raised centre, the box spans y 5 - 6 = -1 to 5 + 6 = 11 and covers the
    // origin again.
    box.SetSize({1.0f, 12.0f, 1.0f});
    EXPECT_THAT(At(Vec3::Zero), ElementsAre(&box));
}

TEST_F(OverlapTest, ReportsEachColliderOnceAndFindsTriggers) {
    BoxCollider& floor = Place("Floor", Vec3::Zero).AddComponent<BoxCollider>(Vector3{10.0f, 1.0f, 10.0f});
    BoxCollider& trigger = Place("Trigger", Vec3::Zero).AddComponent<BoxCollider>(Vector3{2.0f, 2.0f, 2.0f});
    trigger.SetIsTrigger(true);
    // The query box spans y 0.2 to 0.6, which cuts through the floor's top at 0.5 and lies within
    // the height of the trigger, whose top is at 1.
    std::vector<Collider*> found;
    // Box against box gives Bullet several contact points per collider.
    EXPECT_EQ(Physics::OverlapBox({0.0f, 0.4f, 0.0f}, {3.0f, 0.2f, 3.0f}, IdentityRotation,
                                  LayerMask::Everything, found),
              2);
    EXPECT_THAT(found, UnorderedElementsAre(&floor, &trigger));
}

// Shared by both touching suites. The centre is that of the ball in each: the query itself in the
// first, a placed collider in the second.
struct TouchCase {
    const char* name;
    Vector3 center;
    bool found;
};

// A ball of radius 1 against a unit box at the origin.
class SphereTouching : public PhysicsTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(SphereTouching, CountsSeparatedDoesNot) {
    Place("Box", Vec3::Zero).AddComponent<BoxCollider>();
    std::vector<Collider*> found;
    Physics::OverlapSphere(GetParam().center, 1.0f, LayerMask::Everything, found);
    EXPECT_EQ(found.size(), GetParam().found ? 1u : 0u);
}

// Along x the box ends at 0.5, so a ball of radius 1 touches at exactly 1.5. Past the edge the
// distance runs diagonally: from (1.2, 1.2) it is 0.7 * 1.414 = 0.99, still a hit, and from (1.22,
// 1.22) it is 0.72 * 1.414 = 1.02, a miss even though the bounds overlap.
INSTANTIATE_TEST_SUITE_P(Physics, SphereTouching,
                         ::testing::Values(TouchCase{"Overlapping", {1.4f, 0.0f, 0.0f}, true},
                                           TouchCase{"Touching", {1.5f, 0.0f, 0.0f}, true},
                                           TouchCase{"Separated", {1.51f, 0.0f, 0.0f}, false},
                                           TouchCase{"OverlappingAnEdge", {1.2f, 1.2f, 0.0f}, true},
                                           TouchCase{"SeparatedPastAnEdge", {1.22f, 1.22f, 0.0f}, false}),
                         CaseName{});

// A box of half size 0.5 turned 45 degrees about z against a ball of radius 0.25 on the
// diagonal, in the corner of the box's bounds: the box's face is 0.5 from the origin, so the
// ball touches it at 0.75.
Vector3 OnDiagonal(float distance) {
    return glm::normalize(Vector3{1.0f, 1.0f, 0.0f}) * distance;
}

class BoxTouching : public PhysicsTest, public ::testing::WithParamInterface<TouchCase> {};

// The roles are swapped against the suite above: here the ball is the collider and the turned box
// is the query.
TEST_P(BoxTouching, CountsSeparatedDoesNot) {
    Place("Ball", GetParam().center).AddComponent<SphereCollider>(0.25f);
    std::vector<Collider*> found;
    Physics::OverlapBox(Vec3::Zero, Vector3(0.5f), glm::angleAxis(glm::radians(45.0f), Vec3::Forward),
                        LayerMask::Everything, found);
    EXPECT_EQ(found.size(), GetParam().found ? 1u : 0u);
}

// The ball's nearest point lies 0.25 closer than its centre: 0.74 gives 0.49, inside the face at
// 0.5, and 0.76 gives 0.51, outside it. The bounds overlap in all three cases, so only the exact
// shapes can tell them apart.
INSTANTIATE_TEST_SUITE_P(Physics, BoxTouching,
                         ::testing::Values(TouchCase{"Overlapping", OnDiagonal(0.74f), true},
                                           TouchCase{"Touching", OnDiagonal(0.75f), true},
                                           TouchCase{"Separated", OnDiagonal(0.76f), false}),
                         CaseName{});

// Uses no fixture, so this test installs no world. Both queries must still return 0 and clear the
// list.
TEST(PhysicsWithoutAWorld, FindsNothing) {
    BoxCollider stale;
    std::vector<Collider*> found{&stale};
    EXPECT_EQ(Physics::OverlapSphere(Vec3::Zero, 100.0f, LayerMask::Everything, found), 0);
    EXPECT_THAT(found, IsEmpty());
    // The first query emptied the list, so the old entry is put back to test the clearing by the
    // box query too.
    found.push_back(&stale);
    EXPECT_EQ(Physics::OverlapBox(Vec3::Zero, Vec3::One, IdentityRotation, LayerMask::Everything, found), 0);
    EXPECT_THAT(found, IsEmpty());
}

} // namespace
} // namespace Engine::Testing
