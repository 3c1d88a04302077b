/*
 * Checks the object tree: placement passed from parent to child, changes of parent, sibling order,
 * active state and component search. Expected world values are either written out per case or
 * recomputed from local matrices by FreshWorldMatrix, which keeps nothing between calls.
 * Parameterised tests share one body over named cases, and the objects belong to the fixture's
 * runtime. Values that go through a conversion are compared within a tolerance, while those that
 * must come back unchanged are compared exactly.
 */
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectedErrors.h"

#include <gmock/gmock.h>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr float tolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The defaults leave an object where its parent is, so a case lists just what differs. Scale has
// to default to 1, because 0 would collapse the object and its children.
struct Placement {
    Vector3 position{};
    Vector3 euler{};
    Vector3 scale{1.0f, 1.0f, 1.0f};
};

void Place(GameObject& object, const Placement& placement) {
    object.SetLocalPosition(placement.position);
    object.SetLocalEulerAngles(placement.euler);
    object.SetLocalScale(placement.scale);
}

// The parent and child placements are local inputs. The last three fields are the child's expected
// world position, forward axis and scale.
struct WorldCase {
    const char* name;
    Placement parent;
    Placement child;
    Vector3 position;
    Vector3 forward;
    Vector3 scale;
};

class WorldPlacement : public FrameTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldPlacement, ChildInheritsItsParentsPlacement) {
    GameObject& parent = runtime.CreateObject("Parent");
    GameObject& child = parent.CreateChild("Child");
    Place(parent, GetParam().parent);
    Place(child, GetParam().child);
    ExpectNear(child.Position(), GetParam().position);
    // Rotations are compared by the axis they turn, because a quaternion and its negation describe
    // the same rotation while their components differ.
    ExpectNear(child.Rotation() * Vec3::Forward, GetParam().forward);
    ExpectNear(child.LossyScale(), GetParam().scale);
    // The child's own origin, with w = 1 so that translation applies, must land on its world
    // position. This ties the matrix to the separate getters.
    ExpectNear(Vector3(child.LocalToWorldMatrix() * Vector4(0.0f, 0.0f, 0.0f, 1.0f)), GetParam().position);

    // The world setters are the inverse of the getters.
    child.SetPosition({3.0f, -2.0f, 8.0f});
    ExpectNear(child.Position(), {3.0f, -2.0f, 8.0f});
    const Quaternion turned = EulerDegrees({0.0f, 45.0f, 0.0f});
    child.SetRotation(turned);
    ExpectNear(child.Rotation() * Vec3::Forward, turned * Vec3::Forward);
}

// A child's position is scaled, then turned, then moved by its parent. In MovedTurnedAndScaled,
// (0, 0, 1) becomes (0, 0, 2), the turn of 90 degrees makes it (2, 0, 0), and the move gives (7,
// 0, 0). In TiltedParent, (0, 0, 1) turns to (0, -1, 0), which the parent's height of 1 brings
// back to the origin.
INSTANTIATE_TEST_SUITE_P(
    Hierarchy, WorldPlacement,
    ::testing::Values(
        WorldCase{"Moved", {{0, 0, 10}}, {{1, 0, 0}}, {1, 0, 10}, {0, 0, 1}, {1, 1, 1}},
        WorldCase{"TurnedRight", {{}, {0, 90, 0}}, {{0, 0, 1}}, {1, 0, 0}, {1, 0, 0}, {1, 1, 1}},
        WorldCase{
            "Scaled", {{}, {}, {2, 2, 2}}, {{1, 2, 3}, {}, {0.5f, 1, 3}}, {2, 4, 6}, {0, 0, 1}, {1, 2, 6}},
        WorldCase{"MovedTurnedAndScaled",
                  {{5, 0, 0}, {0, 90, 0}, {2, 2, 2}},
                  {{0, 0, 1}},
                  {7, 0, 0},
                  {1, 0, 0},
                  {2, 2, 2}},
        WorldCase{"BothTurned", {{}, {0, 90, 0}}, {{0, 0, 2}, {0, 90, 0}}, {2, 0, 0}, {0, 0, -1}, {1, 1, 1}},
        WorldCase{"TiltedParent", {{0, 1, 0}, {90, 0, 0}}, {{0, 0, 1}}, {0, 0, 0}, {0, -1, 0}, {1, 1, 1}}),
    CaseName());

struct ReparentCase {
    const char* name;
    Placement from;
    Placement to;
};

class Reparenting : public FrameTest, public ::testing::WithParamInterface<ReparentCase> {
protected:
    // The objects already exist here, since the members below are initialised when the fixture is
    // constructed. from must stay declared before child, which is created under it.
    void SetUp() override {
        FrameTest::SetUp();
        Place(from, GetParam().from);
        Place(to, GetParam().to);
        Place(child, {{1.0f, 2.0f, 3.0f}, {0.0f, 30.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
    }
    GameObject& from = runtime.CreateObject("From");
    GameObject& to = runtime.CreateObject("To");
    GameObject& child = from.CreateChild("Child");
};

TEST_P(Reparenting, KeepsTheWorldPlacementWhenAsked) {
    const Vector3 position = child.Position();
    const Vector3 forward = child.Rotation() * Vec3::Forward;
    const Vector3 scale = child.LossyScale();
    // Without a second argument SetParent keeps the world placement and recomputes the local one.
    child.SetParent(&to);
    EXPECT_EQ(child.Parent(), &to);
    EXPECT_EQ(from.ChildCount(), 0u);
    ExpectNear(child.Position(), position);
    ExpectNear(child.Rotation() * Vec3::Forward, forward);
    ExpectNear(child.LossyScale(), scale);

    // With no parent, local and world placement are the same, so the local position must now equal
    // the old world position.
    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    ExpectNear(child.Position(), position);
    ExpectNear(child.LocalPosition(), position);
}

TEST_P(Reparenting, KeepsTheLocalPlacementOtherwise) {
    child.SetParent(&to, false);
    // The local values are left untouched by this kind of move, so they are compared exactly. Only
    // the world position changes, following the new parent's matrix.
    EXPECT_EQ(child.LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(child.LocalEulerAngles(), Vector3(0.0f, 30.0f, 0.0f));
    EXPECT_EQ(child.LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
    ExpectNear(child.Position(), Vector3(to.LocalToWorldMatrix() * Vector4(1.0f, 2.0f, 3.0f, 1.0f)));
}

// The parents all scale uniformly. Under uneven scale a turned child could be sheared, which
// position, rotation and scale cannot express. In OutOfATurnedParent the child's (1, 2, 3) is
// scaled to (3, 6, 9), turned by 45 degrees and raised by 1 to about (8.49, 7, 4.24), so under the
// new parent its local position is about (8.49, 7, -0.76).
INSTANTIATE_TEST_SUITE_P(
    Hierarchy, Reparenting,
    ::testing::Values(
        ReparentCase{"PlainParents", {}, {}},
        ReparentCase{"IntoAMovedTurnedScaledParent", {}, {{4, 0, -2}, {0, -90, 0}, {2, 2, 2}}},
        ReparentCase{"OutOfATurnedParent", {{0, 1, 0}, {0, 45, 0}, {3, 3, 3}}, {{0, 0, 5}}},
        ReparentCase{"BetweenTiltedParents", {{}, {20, 0, 0}}, {{1, 1, 1}, {0, 0, 35}, {0.5f, 0.5f, 0.5f}}}),
    CaseName());

using HierarchyTest = FrameTest;

// The world matrix worked out afresh from the local ones, up the whole hierarchy.
Matrix4 FreshWorldMatrix(const GameObject& object) {
    // The parent's matrix stands on the left, so a point passes through the object's own placement
    // first and then through each ancestor's. The recursion ends at an object without a parent.
    const GameObject* parent = object.Parent();
    return parent != nullptr ? FreshWorldMatrix(*parent) * object.LocalMatrix() : object.LocalMatrix();
}

// One change to the tree of Top, Middle and Bottom, with Other as a separate top-level object.
// change is a plain function pointer, so its lambdas cannot capture and get all four objects as
// arguments.
struct ChangeAbove {
    const char* name;
    void (*change)(GameObject& top, GameObject& middle, GameObject& bottom, GameObject& other);
};

class KeptWorldMatrix : public FrameTest, public ::testing::WithParamInterface<ChangeAbove> {};

// The world placements are kept from read to read: whatever changes on the way up after a
// read shows in the next one.
TEST_P(KeptWorldMatrix, FollowsEveryChangeAbove) {
    GameObject& top = runtime.CreateObject("Top");
    GameObject& other = runtime.CreateObject("Other");
    GameObject& middle = top.CreateChild("Middle");
    GameObject& bottom = middle.CreateChild("Bottom");
    Place(top, {{1, 2, 3}, {0, 30, 0}, {2, 2, 2}});
    Place(middle, {{0, 1, 0}, {10, 0, 0}});
    Place(bottom, {{0, 0, 4}, {}, {1, 3, 1}});
    Place(other, {{-5, 0, 0}, {0, 0, 45}});
    // This read and the next make the objects keep their world placement before the change.
    // Without them nothing stale could exist, and the test would pass even if changes were not
    // noticed.
    const Vector3 before = bottom.Position();
    ASSERT_EQ(bottom.LocalToWorldMatrix(), FreshWorldMatrix(bottom));

    GetParam().change(top, middle, bottom, other);
    // Bottom is read before Middle, so it has to notice a change further up by itself, without an
    // earlier read having refreshed its parent.
    EXPECT_EQ(bottom.LocalToWorldMatrix(), FreshWorldMatrix(bottom));
    EXPECT_EQ(middle.LocalToWorldMatrix(), FreshWorldMatrix(middle));
    // Fetched after the change, because one case gives Bottom another parent. No case leaves it
    // without one.
    const GameObject* parent = bottom.Parent();
    EXPECT_EQ(bottom.Position(), Vector3(FreshWorldMatrix(*parent) * Vector4(bottom.LocalPosition(), 1.0f)));
    // Makes sure the case really moved Bottom; a change without effect would prove nothing.
    EXPECT_NE(bottom.Position(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Hierarchy, KeptWorldMatrix,
    ::testing::Values(ChangeAbove{"TopMoved",
                                  [](GameObject& top, GameObject&, GameObject&, GameObject&) {
                                      top.SetLocalPosition({9, 9, 9});
                                  }},
                      ChangeAbove{"MiddleTurned",
                                  [](GameObject&, GameObject& middle, GameObject&, GameObject&) {
                                      middle.SetLocalEulerAngles({0, 90, 0});
                                  }},
                      ChangeAbove{"TopRescaled",
                                  [](GameObject& top, GameObject&, GameObject&, GameObject&) {
                                      top.SetLocalScale({1, 5, 1});
                                  }},
                      ChangeAbove{"BottomPlacedInTheWorld",
                                  [](GameObject&, GameObject&, GameObject& bottom, GameObject&) {
                                      bottom.SetPosition({7, -7, 7});
                                  }},
                      ChangeAbove{"MiddleMovedUnderAnother",
                                  [](GameObject&, GameObject& middle, GameObject&, GameObject& other) {
                                      // Passing false keeps the local placement, so Middle and
                                      // Bottom jump to a new place in the world.
                                      middle.SetParent(&other, false);
                                  }},
                      ChangeAbove{"BottomMovedUnderAnotherKeepingItsPlace",
                                  [](GameObject&, GameObject&, GameObject& bottom, GameObject& other) {
                                      bottom.SetParent(&other);
                                      // The change of parent alone leaves Bottom where it was.
                                      // Moving Other from (-5, 0, 0) to the origin then shifts it
                                      // by 5 along x, which shows that it follows its new parent.
                                      other.SetLocalPosition({0, 0, 0});
                                  }}),
    CaseName());

TEST_F(HierarchyTest, ACopyIsPlacedUnderItsNewParent) {
    GameObject& original = runtime.CreateObject("Original");
    GameObject& child = original.CreateChild("Child");
    child.SetLocalPosition({0, 0, 1});
    GameObject& parent = runtime.CreateObject("Parent");
    parent.SetLocalPosition({10, 0, 0});
    // Reading the position first makes the original child keep a world placement of (0, 0, 1). The
    // copy's child must not take that over, as it belongs at (10, 0, 1).
    ASSERT_EQ(child.Position(), Vector3(0, 0, 1));

    GameObject& copy = runtime.Instantiate(original, &parent);
    EXPECT_EQ(copy.Child(0).Position(), Vector3(10, 0, 1));
    EXPECT_EQ(copy.Child(0).LocalToWorldMatrix(), FreshWorldMatrix(copy.Child(0)));
}

std::vector<std::string> ChildNames(const GameObject& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.Children()) {
        names.push_back(child->Name());
    }
    return names;
}

TEST_F(HierarchyTest, SetSiblingIndexMovesAChildWithinItsParent) {
    struct Move {
        const char* child;
        int index;
        std::vector<std::string> order;
    };
    // Each move starts from the order the previous one left. The index is the place the child ends
    // up in: A to 2 in A B C D gives B C A D. 99 is clamped to the last place and -5 to the first,
    // and the final move puts A where it already is.
    const std::vector<Move> moves{{"A", 2, {"B", "C", "A", "D"}},
                                  {"D", 0, {"D", "B", "C", "A"}},
                                  {"C", 99, {"D", "B", "A", "C"}},
                                  {"B", -5, {"B", "D", "A", "C"}},
                                  {"A", 2, {"B", "D", "A", "C"}}};
    GameObject& parent = runtime.CreateObject("Parent");
    for (const char* name : {"A", "B", "C", "D"}) {
        parent.CreateChild(name);
    }
    for (const Move& move : moves) {
        GameObject& child = *parent.FindChild(move.child);
        child.SetSiblingIndex(move.index);
        EXPECT_EQ(ChildNames(parent), move.order) << move.child << " to " << move.index;
        EXPECT_EQ(&parent.Child(static_cast<size_t>(child.SiblingIndex())), &child);
    }
}

TEST_F(HierarchyTest, TopLevelObjectsHaveSiblingIndicesInTheirScene) {
    runtime.CreateObject("First");
    GameObject& second = runtime.CreateObject("Second");
    // Index 1 for the second object also means that the scene started without top-level objects of
    // its own.
    EXPECT_EQ(second.SiblingIndex(), 1);
    second.SetSiblingIndex(0);
    EXPECT_EQ(second.SiblingIndex(), 0);
    EXPECT_EQ(runtime.Scenes().Active().RootObjects()[0].get(), &second);
}

TEST_F(HierarchyTest, RootIsTheTopmostAncestor) {
    GameObject& top = runtime.CreateObject("Top");
    GameObject& deep = top.CreateChild("Middle").CreateChild("Deep");
    EXPECT_EQ(&deep.Root(), &top);
    // An object without a parent is its own root, so Root can return a reference and never lacks a
    // result.
    EXPECT_EQ(&top.Root(), &top);
    deep.SetParent(nullptr);
    EXPECT_EQ(&deep.Root(), &deep);
}

TEST_F(HierarchyTest, AnObjectCannotBecomeAChildOfItsOwnDescendant) {
    GameObject& top = runtime.CreateObject("Top");
    GameObject& child = top.CreateChild("Child");
    ExpectedErrors said;
    // Accepting this would close a loop between the two objects, and a walk up through the parents
    // would never end. The call is refused with a message and both parent links stay as they were.
    top.SetParent(&child);
    EXPECT_EQ(said.Take(), "velmora: error: 'Top' cannot become a child of its own descendant\n");
    EXPECT_EQ(top.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &top);
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentSwitchesTheObjectOff) {
    Probe& probe = Spawn("Mover");
    GameObject& off = runtime.CreateObject("Off");
    off.SetActive(false);
    Step();
    log.Take();
    // The object's own switch stays on while the inactive parent turns it off in the hierarchy.
    // That is why leaving the parent is enough to enable it again, with one OnDisable and one
    // OnEnable in total.
    probe.Object().SetParent(&off);
    EXPECT_FALSE(probe.Object().ActiveInHierarchy());
    EXPECT_TRUE(probe.Object().ActiveSelf());
    probe.Object().SetParent(nullptr);
    EXPECT_TRUE(probe.Object().ActiveInHierarchy());
    EXPECT_THAT(log.Take(), ElementsAre("Mover.OnDisable", "Mover.OnEnable"));
}

struct Tag : Behaviour<Tag> {
    explicit Tag(int tagId) : id(tagId) {}
    int id;
};

std::vector<int> Ids(const std::vector<Tag*>& tags) {
    std::vector<int> ids;
    for (const Tag* tag : tags) {
        ids.push_back(tag->id);
    }
    return ids;
}

// Root [1]
//   A [2, 3]
//     A1 [4]
//   B inactive [5]
//     B1 [6]
//   C [7, disabled]
TEST_F(HierarchyTest, ComponentsInChildrenComeDepthFirstInHierarchyOrder) {
    GameObject& root = runtime.CreateObject("Root");
    root.AddComponent<Tag>(1);
    GameObject& a = root.CreateChild("A");
    a.AddComponent<Tag>(2);
    a.AddComponent<Tag>(3);
    a.CreateChild("A1").AddComponent<Tag>(4);
    GameObject& b = root.CreateChild("B");
    b.AddComponent<Tag>(5);
    b.CreateChild("B1").AddComponent<Tag>(6);
    b.SetActive(false);
    root.CreateChild("C").AddComponent<Tag>(7).SetEnabled(false);

    std::vector<Tag*> tags;
    root.GetComponentsInChildren(tags);
    // B is inactive, which also hides B1 below it although B1's own switch is on. Tag 7 is found,
    // because a disabled component on an active object still counts.
    EXPECT_THAT(Ids(tags), ElementsAre(1, 2, 3, 4, 7));
    // The same vector is passed again and ends up with 7 tags, not 12, so each search replaces the
    // earlier contents. The search from B below likewise leaves it empty.
    root.GetComponentsInChildren(tags, true);
    EXPECT_THAT(Ids(tags), ElementsAreArray({1, 2, 3, 4, 5, 6, 7}));
    b.GetComponentsInChildren(tags);
    EXPECT_TRUE(tags.empty());

    EXPECT_EQ(root.GetComponentInChildren<Tag>()->id, 1);
    EXPECT_EQ(a.FindChild("A1")->GetComponentInChildren<Tag>()->id, 4);
    // The search starts at B itself, which is inactive, so there is no result unless inactive
    // objects are asked for.
    EXPECT_EQ(b.GetComponentInChildren<Tag>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Tag>(true)->id, 5);
    EXPECT_EQ(b.FindChild("B1")->GetComponentInChildren<Tag>(true)->id, 6);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), nullptr);
}

TEST_F(HierarchyTest, LocalEulerAnglesReadBackAsSet) {
    GameObject& object = runtime.CreateObject("Object");
    for (const Vector3 angles :
         {Vector3(30, 0, 0), Vector3(-10, 370, 0), Vector3(0, -90, 45), Vector3(0, 0, 0)}) {
        // Angles such as -10 and 370 cannot be recovered from a rotation, which knows no full
        // turns. They come back exactly only if the object remembers what was set.
        object.SetLocalEulerAngles(angles);
        EXPECT_EQ(object.LocalEulerAngles(), angles);
    }
}

TEST_F(HierarchyTest, EulerAnglesTiltAndTurnTheForwardAxis) {
    GameObject& object = runtime.CreateObject("Object");
    object.SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    const Vector3 tilted = object.Rotation() * Vec3::Forward;
    EXPECT_LT(tilted.y, 0.0f);
    // A positive x angle tilts forward downwards: at 30 degrees y is -sin 30 = -0.5 and z is cos
    // 30 = 0.866.
    ExpectNear(tilted, {0.0f, -0.5f, 0.8660254f});
    object.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    ExpectNear(object.Rotation() * Vec3::Forward, Vec3::Right);
    object.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    ExpectNear(object.Rotation() * Vec3::Right, Vec3::Up);
}

TEST_F(HierarchyTest, AnglesOfARotationSetDirectlyAreItsOwnIn0To360) {
    GameObject& object = runtime.CreateObject("Object");
    for (const Vector3 angles : {Vector3(10, 20, 30), Vector3(350, 0, 5), Vector3(45, 270, 0),
                                 Vector3(80, 100, 200), Vector3(0, 359, 0)}) {
        // Setting the rotation directly gives no angles to remember, so they are worked out from
        // the quaternion. The x angles used here stay within 90 degrees of level; beyond that the
        // same rotation would read back as a different triple.
        object.SetLocalRotation(EulerDegrees(angles));
        ExpectNear(object.LocalEulerAngles(), angles);
    }
    object.SetLocalRotation(EulerDegrees({-30.0f, -90.0f, 0.0f}));
    // Negative angles come back a full turn higher: -30 as 330 and -90 as 270.
    ExpectNear(object.LocalEulerAngles(), {330.0f, 270.0f, 0.0f});
}

TEST_F(HierarchyTest, LayersAreKept) {
    GameObject& object = runtime.CreateObject("Object");
    EXPECT_EQ(object.Layer(), 0);
    // Layers count from 0, so the highest valid one is LayerCount - 1, which is 31.
    object.SetLayer(GameObject::LayerCount - 1);
    EXPECT_EQ(object.Layer(), 31);
}

} // namespace
} // namespace Engine::Testing
