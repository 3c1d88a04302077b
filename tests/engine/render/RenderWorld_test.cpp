// The renderers join the current render world while enabled on active objects.
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class RenderWorldTest : public FrameTest {
protected:
    MeshRenderer& AddRenderer(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object = parent ? parent->CreateChild(name) : runtime.CreateObject(name);
        // No mesh or material is given: being in the world's list depends on being enabled and
        // active, not on having anything to draw.
        return object.AddComponent<MeshRenderer>();
    }

    // Goes before the runtime and lets go of the renderers still in it.
    RenderWorld world;
    // Optional, so that a test can uninstall the world early with reset() while the world itself
    // lives on.
    std::optional<BackendSlot<RenderWorld>::Scope> installed{RenderWorld::Use(world)};
};

TEST_F(RenderWorldTest, EachKindJoinsItsOwnList) {
    MeshRenderer& renderer = AddRenderer("Mesh");
    auto& sprite = runtime.CreateObject("Sprite").AddComponent<SpriteRenderer>();
    auto& particles = runtime.CreateObject("Effect").AddComponent<ParticleSystem>();
    // Each list must hold exactly its one component, so this also rules out that a renderer joins
    // a list of another kind.
    EXPECT_THAT(world.MeshRenderers(), ElementsAre(&renderer));
    EXPECT_THAT(world.Sprites(), ElementsAre(&sprite));
    EXPECT_THAT(world.ParticleSystems(), ElementsAre(&particles));
}

TEST_F(RenderWorldTest, DisabledRenderersLeaveAndComeBackWhenEnabled) {
    MeshRenderer& first = AddRenderer("First");
    MeshRenderer& second = AddRenderer("Second");
    MeshRenderer& third = AddRenderer("Third");
    first.SetEnabled(false);
    // The order is left open, as leaving and joining again may rearrange the list.
    EXPECT_THAT(world.MeshRenderers(), UnorderedElementsAre(&second, &third));
    // Leaves after the list has already changed once, so it must still be the right entry that
    // goes.
    third.SetEnabled(false);
    EXPECT_THAT(world.MeshRenderers(), ElementsAre(&second));
    first.SetEnabled(true);
    EXPECT_THAT(world.MeshRenderers(), UnorderedElementsAre(&first, &second));
}

TEST_F(RenderWorldTest, RenderersBelowAnInactiveObjectAreNotInTheWorld) {
    GameObject& parent = runtime.CreateObject("Parent");
    MeshRenderer& child = AddRenderer("Child", &parent);
    MeshRenderer& other = AddRenderer("Other");
    parent.SetActive(false);
    EXPECT_THAT(world.MeshRenderers(), ElementsAre(&other));
    // Added below a parent that is already inactive, so it must not join until the parent is
    // activated.
    AddRenderer("AddedWhileInactive", &parent);
    EXPECT_THAT(world.MeshRenderers(), ElementsAre(&other));
    parent.SetActive(true);
    // The child from before, the one added meanwhile and the one never affected.
    EXPECT_EQ(world.MeshRenderers().size(), 3u);
    EXPECT_THAT(world.MeshRenderers(), ::testing::Contains(&child));
}

TEST_F(RenderWorldTest, DestroyedRenderersLeave) {
    MeshRenderer& now = AddRenderer("Now");
    MeshRenderer& atFrameEnd = AddRenderer("AtFrameEnd");
    MeshRenderer& kept = AddRenderer("Kept");
    // Here the renderer has to be gone as soon as the call returns, with no frame in between.
    runtime.DestroyImmediate(now.Object());
    EXPECT_THAT(world.MeshRenderers(), UnorderedElementsAre(&atFrameEnd, &kept));
    // This kind of destruction is completed by the frame, so the list is checked only after a
    // step.
    runtime.Destroy(atFrameEnd.Object());
    Step();
    EXPECT_THAT(world.MeshRenderers(), ElementsAre(&kept));
}

TEST_F(RenderWorldTest, CopiesJoinOnTheirOwnAndTemplatesNever) {
    Template prefab("Prefab");
    // The component is enabled, but it belongs to a template and not to an object in the runtime,
    // so it must stay out of the list.
    prefab.Root().AddComponent<MeshRenderer>();
    EXPECT_THAT(world.MeshRenderers(), IsEmpty());
    GameObject& copy = runtime.Instantiate(prefab.Root());
    MeshRenderer* copied = copy.GetComponent<MeshRenderer>();
    EXPECT_THAT(world.MeshRenderers(), ElementsAre(copied));
    GameObject& copyOfCopy = runtime.Instantiate(copy);
    // The second copy was made from one that was already in the world. Disabling the first must
    // remove only itself, which shows that the copy did not take over its source's membership.
    copied->SetEnabled(false);
    EXPECT_THAT(world.MeshRenderers(), ElementsAre(copyOfCopy.GetComponent<MeshRenderer>()));
}

TEST_F(RenderWorldTest, WithoutAWorldRenderersJoinNone) {
    installed.reset();
    MeshRenderer& renderer = AddRenderer("Mesh");
    // Switching off and on gives the renderer a second chance to join, and leaving without having
    // joined has to work too.
    renderer.SetEnabled(false);
    renderer.SetEnabled(true);
    EXPECT_THAT(world.MeshRenderers(), IsEmpty());
    EXPECT_THAT(RenderWorld::Current().MeshRenderers(), IsEmpty()) << "the empty world takes none";
}

TEST_F(RenderWorldTest, AWorldMadeLaterAddsTheEnabledRenderersOnce) {
    // With no world installed, nothing joins while the scene is built, so whatever is in the later
    // world was put there by AddEnabledIn().
    installed.reset();
    MeshRenderer& enabled = AddRenderer("Enabled");
    AddRenderer("Disabled").SetEnabled(false);
    GameObject& inactive = runtime.CreateObject("Inactive");
    AddRenderer("BelowInactive", &inactive);
    // The renderer below it stays enabled itself; only its inactive object keeps it out.
    inactive.SetActive(false);
    auto& sprite = runtime.CreateObject("Sprite").AddComponent<SpriteRenderer>();

    RenderWorld later;
    const auto laterInstalled = RenderWorld::Use(later);
    // Renderers join by themselves when they become enabled, and these already were before this
    // world existed, so it has to collect them. The second call must find them there and add
    // nothing.
    later.AddEnabledIn(runtime.Scenes().Active());
    later.AddEnabledIn(runtime.Scenes().Active());
    EXPECT_THAT(later.MeshRenderers(), ElementsAre(&enabled));
    EXPECT_THAT(later.Sprites(), ElementsAre(&sprite));
    // Enabled again, it is not added twice.
    enabled.SetEnabled(false);
    enabled.SetEnabled(true);
    EXPECT_THAT(later.MeshRenderers(), ElementsAre(&enabled));
}

TEST_F(RenderWorldTest, AWorldGoneFirstLetsGoOfItsRenderers) {
    MeshRenderer* renderer = nullptr;
    std::uintptr_t shortLivedAt = 0;
    // Declared outside the block so that it outlives the world it installs, the reverse of the
    // usual order.
    std::optional<BackendSlot<RenderWorld>::Scope> shortLivedInstalled;
    {
        RenderWorld shortLived;
        // Kept as a number, because a pointer to the world may no longer be used once the world is
        // gone.
        shortLivedAt = reinterpret_cast<std::uintptr_t>(&shortLived);
        shortLivedInstalled.emplace(RenderWorld::Use(shortLived));
        renderer = &AddRenderer("Mesh");
        EXPECT_THAT(shortLived.MeshRenderers(), ElementsAre(renderer));
    }
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(&RenderWorld::Current()), shortLivedAt)
        << "a world uninstalls itself";
    // Leaving a world that is gone touches nothing (the sanitisers would tell).
    renderer->SetEnabled(false);
    // Ends the inner installation, so that the fixture's world is the one the renderer joins when
    // it is enabled again.
    shortLivedInstalled.reset();
    renderer->SetEnabled(true);
    EXPECT_THAT(world.MeshRenderers(), ElementsAre(renderer));
}

} // namespace
} // namespace Engine::Testing
