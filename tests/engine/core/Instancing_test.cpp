/*
 * Checks what Instantiate copies and when the copy comes to life. The fixture builds a template
 * tree whose components refer to objects inside and outside it; the tests copy it into the scene,
 * under a parent or into another template, and compare fields, references and logged calls.
 * Objects in a template belong to no scene and get no lifecycle calls, so entries in the log come
 * from copies. A reference into the copied tree must lead to its counterpart in the copy, while
 * one to an outside object keeps its target.
 */
#include "engine/core/Template.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component with fields of every kind a copy must carry over.
struct Holder : Behaviour<Holder> {
    int value = 0;
    std::string text;
    Ref<GameObject> inside;
    Ref<Holder> insideHolder;
    Ref<GameObject> outside;
    // References inside a container have to be redirected one by one, just like the single
    // members.
    std::vector<Ref<GameObject>> list;
};

// Tile (layer 3, placed, probe)
//   Left  (inactive, layer 4, probe)
//   Right (probe, holder pointing at Gem, at Gem's holder, at Tile and Left, and at an outside object)
//     Gem (holder, probe)
class InstancingTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        GameObject& root = tile.Root();
        root.SetLayer(3);
        root.SetLocalPosition({1.0f, 2.0f, 3.0f});
        root.SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
        root.SetLocalScale({2.0f, 2.0f, 2.0f});
        root.AddComponent<Probe>(log);
        GameObject& left = root.CreateChild("Left");
        left.SetLayer(4);
        left.SetLocalPosition({-1.0f, 0.0f, 0.0f});
        left.AddComponent<Probe>(log);
        // Keeps Left's probe out of the expected call lists unless a test switches it on.
        left.SetActive(false);
        GameObject& right = root.CreateChild("Right");
        right.AddComponent<Probe>(log);
        GameObject& gem = right.CreateChild("Gem");
        // Gem and its holder are made before the holder on Right, which needs both as targets for
        // its references.
        Holder& gemHolder = gem.AddComponent<Holder>();
        gemHolder.value = 9;
        gem.AddComponent<Probe>(log);
        Holder& holder = right.AddComponent<Holder>();
        holder.value = 7;
        holder.text = "seven";
        holder.inside = gem;
        holder.insideHolder = gemHolder;
        holder.outside = outside;
        // Mixes two references into the template with one outside it, so both rules are tested
        // within a single list.
        holder.list = {root, left, outside};
    }

    // Created in the active scene before SetUp runs, so that the holder can refer to it. It has no
    // probe and adds nothing to the log.
    GameObject& outside = runtime.CreateObject("Outside");
    Template tile{"Tile"};
};

TEST_F(InstancingTest, TemplatesGetNoLifecycleCalls) {
    Step(3);
    EXPECT_THAT(log.Entries(), IsEmpty());
    EXPECT_EQ(tile.Root().GetScene(), nullptr);
}

TEST_F(InstancingTest, CopiesObjectsAndComponentsWhole) {
    GameObject& copy = runtime.Instantiate(tile.Root());
    ASSERT_NE(&copy, &tile.Root());
    EXPECT_EQ(copy.Name(), "Tile");
    EXPECT_EQ(copy.Layer(), 3);
    EXPECT_EQ(copy.LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy.LocalEulerAngles(), Vector3(0.0f, -90.0f, 0.0f));
    EXPECT_EQ(copy.LocalRotation(), tile.Root().LocalRotation());
    EXPECT_EQ(copy.LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(copy.GetScene(), &runtime.Scenes().Active());

    ASSERT_EQ(copy.ChildCount(), 2u);
    GameObject& left = copy.Child(0);
    GameObject& right = copy.Child(1);
    EXPECT_EQ(left.Name(), "Left");
    EXPECT_FALSE(left.ActiveSelf());
    EXPECT_EQ(left.Layer(), 4);
    EXPECT_EQ(left.LocalPosition(), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(right.Name(), "Right");
    EXPECT_TRUE(right.ActiveSelf());
    ASSERT_EQ(right.ChildCount(), 1u);
    EXPECT_EQ(right.Child(0).Name(), "Gem");

    // The probe and the holder, with nothing left out and nothing added twice.
    ASSERT_EQ(right.Components().size(), 2u);
    const Holder* holder = right.GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder, tile.Root().Child(1).GetComponent<Holder>());
    EXPECT_EQ(holder->value, 7);
    EXPECT_EQ(holder->text, "seven");
    EXPECT_EQ(right.Child(0).GetComponent<Holder>()->value, 9);
}

TEST_F(InstancingTest, RefsIntoTheTemplateAreTurnedToTheCopyAndOthersKept) {
    GameObject& copy = runtime.Instantiate(tile.Root());
    GameObject& gem = copy.Child(1).Child(0);
    const Holder& holder = *copy.Child(1).GetComponent<Holder>();
    EXPECT_EQ(holder.inside.Get(), &gem);
    EXPECT_EQ(holder.insideHolder.Get(), gem.GetComponent<Holder>());
    EXPECT_EQ(holder.outside.Get(), &outside);
    ASSERT_EQ(holder.list.size(), 3u);
    EXPECT_EQ(holder.list[0].Get(), &copy);
    EXPECT_EQ(holder.list[1].Get(), &copy.Child(0));
    EXPECT_EQ(holder.list[2].Get(), &outside);

    const Holder& original = *tile.Root().Child(1).GetComponent<Holder>();
    // Redirecting the copy's references must leave those of the template as they were.
    EXPECT_EQ(original.inside.Get(), &tile.Root().Child(1).Child(0));
    EXPECT_EQ(original.list[0].Get(), &tile.Root());

    // The copy's references are checked handles of their own.
    runtime.DestroyImmediate(gem);
    // Only the copy's Gem was destroyed, so the copy's handle turns false while the template's
    // still has its target.
    EXPECT_FALSE(holder.inside);
    EXPECT_TRUE(original.inside);
}

TEST_F(InstancingTest, RefToAnObjectDestroyedSinceStaysNullInTheCopy) {
    runtime.DestroyImmediate(outside);
    Step();
    // The target went away after the template was built, so the copy is made from a handle that is
    // already empty. The list entry keeps its place as a null instead of being dropped.
    const Holder& holder = *runtime.Instantiate(tile.Root()).Child(1).GetComponent<Holder>();
    EXPECT_FALSE(holder.outside);
    EXPECT_FALSE(holder.list[2]);
    EXPECT_TRUE(holder.inside);
}

TEST_F(InstancingTest, ActiveCopyWakesInsideInstantiateInHierarchyOrder) {
    runtime.Instantiate(tile.Root());
    // Logged before any Step, so the calls come from within Instantiate. Each object is woken and
    // enabled before the next one, parents first, and the inactive Left is passed over.
    EXPECT_THAT(log.Take(), ElementsAre("Tile.Awake", "Tile.OnEnable", "Right.Awake", "Right.OnEnable",
                                        "Gem.Awake", "Gem.OnEnable"));
    Step();
    // All three get Start before the first Update, and all Updates come before the first
    // LateUpdate.
    EXPECT_THAT(log.Take(),
                ElementsAre("Tile.Start", "Right.Start", "Gem.Start", "Tile.Update", "Right.Update",
                            "Gem.Update", "Tile.LateUpdate", "Right.LateUpdate", "Gem.LateUpdate"));
}

TEST_F(InstancingTest, InactiveCopyGetsNoCallsUntilActivated) {
    // The copy takes over the root's inactive state, which holds back the active objects below it
    // as well.
    tile.Root().SetActive(false);
    GameObject& copy = runtime.Instantiate(tile.Root());
    EXPECT_FALSE(copy.ActiveInHierarchy());
    Step(2);
    EXPECT_THAT(log.Take(), IsEmpty());

    copy.SetActive(true);
    EXPECT_THAT(log.Take(), ElementsAre("Tile.Awake", "Tile.OnEnable", "Right.Awake", "Right.OnEnable",
                                        "Gem.Awake", "Gem.OnEnable"));
}

TEST_F(InstancingTest, CopyOfAStartedObjectStartsAfresh) {
    GameObject& first = runtime.Instantiate(tile.Root());
    Step();
    // Makes the live object differ from the template: Left waking in the second copy shows that
    // the source's current state is what gets copied.
    first.Child(0).SetActive(true);
    log.Take();

    GameObject& second = runtime.Instantiate(first);
    // Renamed after waking, so the wake entries still read "Tile". Later entries read "Second",
    // which tells this copy's Start from a repeated Start of the first one.
    second.SetName("Second");
    EXPECT_THAT(log.Take(), ElementsAre("Tile.Awake", "Tile.OnEnable", "Left.Awake", "Left.OnEnable",
                                        "Right.Awake", "Right.OnEnable", "Gem.Awake", "Gem.OnEnable"));
    Step();
    EXPECT_EQ(log.Count("Second.Start"), 1u);
    EXPECT_EQ(log.Count("Tile.Start"), 0u);
}

TEST_F(InstancingTest, CopyGivenAPlaceIsPlacedBeforeItWakes) {
    Vector3 positionAtAwake{};
    Vector3 forwardAtAwake{};
    tile.Root().GetComponent<Probe>()->On(Call::Awake, [&](Probe& probe) {
        positionAtAwake = probe.Object().Position();
        forwardAtAwake = probe.Object().Rotation() * Vec3::Forward;
    });
    // This form replaces the template's own position and its -90 degree turn with the given ones.
    GameObject& copy = runtime.Instantiate(tile.Root(), {0.0f, 0.0f, 30.0f}, IdentityRotation);
    EXPECT_EQ(copy.Position(), Vector3(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(positionAtAwake, Vector3(0.0f, 0.0f, 30.0f));
    // With the template's own turn, forward would point along negative x and z would be about 0,
    // so a value near 1 shows that the new rotation was in place at Awake.
    EXPECT_NEAR(forwardAtAwake.z, 1.0f, 1e-5f);
}

TEST_F(InstancingTest, CopyUnderAParentKeepsItsLocalPlacement) {
    GameObject& parent = runtime.CreateObject("Parent");
    parent.SetLocalPosition({0.0f, 0.0f, 10.0f});
    parent.CreateChild("Earlier");
    GameObject& copy = runtime.Instantiate(tile.Root(), &parent);
    EXPECT_EQ(copy.Parent(), &parent);
    // The copy is added after the children already there, here behind "Earlier".
    EXPECT_EQ(copy.SiblingIndex(), 1);
    EXPECT_EQ(copy.LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // The parent is neither turned nor scaled, so its offset is simply added: z is 3 + 10 = 13.
    EXPECT_EQ(copy.Position(), Vector3(1.0f, 2.0f, 13.0f));
    EXPECT_EQ(log.Count("Tile.Awake"), 1u);
}

TEST_F(InstancingTest, CopyUnderAnInactiveParentWaitsForIt) {
    GameObject& parent = runtime.CreateObject("Parent");
    parent.SetActive(false);
    runtime.Instantiate(tile.Root(), &parent);
    Step();
    EXPECT_THAT(log.Take(), IsEmpty());
    // Waking was put off, not lost: activating the parent brings the whole copy up.
    parent.SetActive(true);
    EXPECT_EQ(log.Count("Tile.Awake"), 1u);
    EXPECT_EQ(log.Count("Gem.OnEnable"), 1u);
}

// Templates may be assembled from other templates.
TEST_F(InstancingTest, CopyIntoATemplateStaysATemplate) {
    Template row{"Row"};
    GameObject& copy = runtime.Instantiate(tile.Root(), &row.Root());
    EXPECT_EQ(copy.Parent(), &row.Root());
    // The scene follows from the parent, and a template's objects have none, so this copy stays
    // asleep too.
    EXPECT_EQ(copy.GetScene(), nullptr);
    Step();
    EXPECT_THAT(log.Entries(), IsEmpty());

    runtime.Instantiate(row.Root());
    // A count of 1 comes from the copy of the row alone; the tile inside the row template has not
    // woken.
    EXPECT_EQ(log.Count("Tile.Awake"), 1u);
    EXPECT_EQ(log.Count("Gem.Awake"), 1u);
}

} // namespace
} // namespace Engine::Testing
