// What the registered renderers put into a frame's draw list, without any GPU.
#include "engine/render/DrawList.h"
#include "engine/render/FrameGather.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

// Both colours differ from each other and from the black that is reported when there is no
// background, so a swapped or unset colour cannot pass the comparisons below.
constexpr Color topColor{0.3f, 0.5f, 0.9f, 1.0f};
constexpr Color bottomColor{0.9f, 0.8f, 0.6f, 1.0f};

class FrameGatherTest : public FrameTest {
protected:
    // Bounds centred on the origin with size one add neither offset nor stretch, for tests in
    // which only the mesh's name matters.
    static std::shared_ptr<const Mesh> UnitMesh(const std::string& name) {
        return std::make_shared<Mesh>(name, Bounds{Vec3::Zero, Vec3::One});
    }

    // A null mesh or material is passed on as it is, which the test of renderers that draw nothing
    // relies on.
    MeshRenderer& AddRenderer(const Vector3& position, std::shared_ptr<const Mesh> mesh,
                              std::shared_ptr<Material> material) {
        GameObject& object = runtime.CreateObject("Mesh");
        object.SetLocalPosition(position);
        return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    static std::shared_ptr<Material> Gradient() {
        auto material = std::make_shared<Material>("Gradient");
        material->SetColor("_TopColor", topColor);
        material->SetColor("_BottomColor", bottomColor);
        return material;
    }

    // Gathers a frame; the copies come out opaque first, each group in the order added.
    std::span<const DrawInstance> Gather() {
        // One list serves every call in a test, so it is emptied first; otherwise a second
        // Gather() would still hold the first frame's instances. Finish() comes last, before
        // anything is read. The returned span owns nothing: use it before the next Gather(), which
        // refills the list.
        drawList.Clear();
        gather.Gather(world, drawList);
        drawList.Finish(Vec3::Zero);
        return drawList.Instances();
    }

    // Gives one entry per batch, not per instance, with opaque batches first. Comparing the result
    // with a single-element vector therefore also proves that the frame has exactly one batch, and
    // no transparent one.
    std::vector<MeshId> BatchMeshes() const {
        std::vector<MeshId> meshes;
        for (const auto batches : {drawList.OpaqueBatches(), drawList.TransparentBatches()}) {
            for (const Batch& batch : batches) {
                meshes.push_back(batch.state.mesh);
            }
        }
        return meshes;
    }

    RenderWorld world;
    // Declared after the world so that it is destroyed first: the world is uninstalled while it
    // still exists.
    BackendSlot<RenderWorld>::Scope installed = RenderWorld::Use(world);
    FrameGather gather;
    DrawList drawList;
};

TEST_F(FrameGatherTest, AMeshIsStretchedOverItsBoundsWithItsMaterialsLook) {
    // The bounds are given as centre and size: centred one unit above the object's origin, 2 wide,
    // 4 high and 6 deep.
    auto slab = std::make_shared<Mesh>("Slab", Bounds{{0.0f, 1.0f, 0.0f}, {2.0f, 4.0f, 6.0f}});
    AddRenderer({5.0f, 0.0f, 0.0f}, slab, std::make_shared<Material>("Checker", Colors::Red));
    const auto instances = Gather();
    ASSERT_EQ(instances.size(), 1u);
    // The fourth column of the matrix is the translation: the object's position plus the centre of
    // the bounds, here (5, 0, 0) + (0, 1, 0) = (5, 1, 0).
    EXPECT_EQ(Vector3(instances[0].model[3]), Vector3(5.0f, 1.0f, 0.0f));
    // The object is neither turned nor scaled, so the diagonal holds just the size of the bounds.
    EXPECT_EQ(instances[0].model[0].x, 2.0f);
    EXPECT_EQ(instances[0].model[1].y, 4.0f);
    EXPECT_EQ(instances[0].model[2].z, 6.0f);
    EXPECT_EQ(instances[0].color, Colors::Red);
    EXPECT_EQ(instances[0].mode, static_cast<float>(SurfaceMode::Checker));
    EXPECT_EQ(BatchMeshes(), std::vector<MeshId>{MeshIdOf("Slab")});
}

TEST_F(FrameGatherTest, ANewMeshOrMaterialShowsInTheNextFrame) {
    MeshRenderer& renderer = AddRenderer(Vec3::Zero, UnitMesh("Cube"), std::make_shared<Material>("Lit"));
    // This frame is gathered for its side effects only: anything kept from it about the old mesh
    // or material would show up in the second frame.
    Gather();
    renderer.SetMesh(UnitMesh("Sphere"));
    renderer.SetMaterial(std::make_shared<Material>("Unlit", Colors::Green));
    const auto instances = Gather();
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(instances[0].mode, static_cast<float>(SurfaceMode::Unlit));
    EXPECT_EQ(instances[0].color, Colors::Green);
    EXPECT_EQ(BatchMeshes(), std::vector<MeshId>{MeshIdOf("Sphere")});
}

// The three cases share one frame, so a single instance from any of them fails the test. The last
// one has both a mesh and a material, and is left out because of the material's name.
TEST_F(FrameGatherTest, RenderersWithoutMeshOrMaterialAndInvisibleOnesDrawNothing) {
    AddRenderer(Vec3::Zero, nullptr, std::make_shared<Material>("Lit"));
    AddRenderer(Vec3::Zero, UnitMesh("Cube"), nullptr);
    AddRenderer(Vec3::Zero, UnitMesh("Cube"), std::make_shared<Material>("Invisible"));
    EXPECT_TRUE(Gather().empty());
}

TEST_F(FrameGatherTest, TheFirstGradientIsTheBackgroundAndIsNotDrawnAsASurface) {
    // With no renderer at all there is no background material, and both colours fall back to
    // black.
    EXPECT_TRUE(Gather().empty());
    EXPECT_EQ(gather.Background(), nullptr);
    EXPECT_EQ(gather.BackgroundTop(), Colors::Black);
    EXPECT_EQ(gather.BackgroundBottom(), Colors::Black);

    const auto first = Gradient();
    MeshRenderer& firstRenderer = AddRenderer(Vec3::Zero, UnitMesh("Quad"), first);
    auto second = Gradient();
    // Only the top colour differs from the first gradient's, so that is the one that tells the two
    // apart.
    second->SetColor("_TopColor", Colors::Green);
    AddRenderer(Vec3::Zero, UnitMesh("Quad"), second);
    // Neither gradient is drawn: the second is not the background, yet it does not become a
    // surface either.
    EXPECT_TRUE(Gather().empty());
    EXPECT_EQ(gather.Background(), first.get());
    EXPECT_EQ(gather.BackgroundTop(), topColor);
    EXPECT_EQ(gather.BackgroundBottom(), bottomColor);

    // Disabling takes the first renderer out of the world's list, so the next gather finds the
    // second gradient first.
    firstRenderer.SetEnabled(false);
    Gather();
    EXPECT_EQ(gather.Background(), second.get());
    EXPECT_EQ(gather.BackgroundTop(), Colors::Green);
}

// The level sets the background's colours on a material already shown.
TEST_F(FrameGatherTest, BackgroundColoursFollowTheirMaterial) {
    const auto background = Gradient();
    AddRenderer(Vec3::Zero, UnitMesh("Quad"), background);
    Gather();
    // The renderer keeps the same material object, so the new colour is seen only if each gather
    // reads the colours afresh rather than when the material changes.
    background->SetColor("_TopColor", Colors::Red);
    Gather();
    EXPECT_EQ(gather.BackgroundTop(), Colors::Red);
    EXPECT_EQ(gather.BackgroundBottom(), bottomColor);
}

TEST_F(FrameGatherTest, EveryOtherPieceOfTrackIsAShadeDarker) {
    auto piece = std::make_shared<Mesh>("BevelSlab", Bounds{Vec3::Zero, {4.0f, 1.0f, 2.0f}});
    const auto track = std::make_shared<Material>("Track");
    // The pieces are 2 long and lie end to end at z = 0, 2 and 4, which gives the shades 1, 0.95
    // and 1.
    for (int i = 0; i < 3; ++i) {
        AddRenderer({0.0f, 0.0f, 2.0f * static_cast<float>(i)}, piece, track);
    }
    // Same mesh and same place as the darkened middle piece, but with another material: it must
    // keep the full shade of 1.
    AddRenderer({0.0f, 0.0f, 2.0f}, piece, std::make_shared<Material>("Lit"));
    std::vector<float> shades;
    for (const DrawInstance& instance : Gather()) {
        shades.push_back(instance.shade);
    }
    EXPECT_EQ(shades, (std::vector<float>{1.0f, 0.95f, 1.0f, 1.0f}));
}

TEST_F(FrameGatherTest, ASpriteIsAnUnlitQuadOfItsSizeSeenFromBothSides) {
    runtime.CreateObject("Sprite").AddComponent<SpriteRenderer>(Vector2(3.0f, 2.0f), Colors::Green);
    const auto instances = Gather();
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(instances[0].model[0].x, 3.0f);
    EXPECT_EQ(instances[0].model[1].y, 2.0f);
    EXPECT_EQ(instances[0].color, Colors::Green);
    EXPECT_EQ(instances[0].mode, static_cast<float>(SurfaceMode::Unlit));
    ASSERT_EQ(drawList.OpaqueBatches().size(), 1u);
    // The whole state is compared, so a difference in any of its flags fails as well as a wrong
    // mesh.
    EXPECT_EQ(drawList.OpaqueBatches()[0].state, (DrawState{MeshIdOf("Quad"), false, false, false}));
}

TEST_F(FrameGatherTest, ParticlesShowAsTheirMeshAndMovingOnesLeaveTrails) {
    ParticleSettings settings;
    settings.count = 4;
    settings.lifetime = 100.0f;
    settings.speed = {2.0f, 2.0f};
    settings.spread = 0.0f;
    settings.mesh = "Disc";
    settings.trailTime = 0.5f;
    auto& moving = runtime.CreateObject("Moving").AddComponent<ParticleSystem>(settings);
    // This system also has a trail time, so only its lack of speed can keep it from leaving
    // trails.
    settings.speed = {0.0f, 0.0f};
    settings.count = 2;
    auto& still = runtime.CreateObject("Still").AddComponent<ParticleSystem>(settings);
    // It is never played, so its two particles must not be counted.
    runtime.CreateObject("NotPlayed").AddComponent<ParticleSystem>(settings);
    moving.Play();
    still.Play();
    // No frame is stepped after Play(), so the particles have to be there as soon as it returns.
    Gather();
    ASSERT_EQ(drawList.OpaqueBatches().size(), 1u);
    EXPECT_EQ(drawList.OpaqueBatches()[0].state.mesh, MeshIdOf("Disc"));
    // Both played systems share one batch: 4 moving and 2 still particles make 6. The unplayed
    // system would have raised it to 8.
    EXPECT_EQ(drawList.OpaqueBatches()[0].count, 6u);
    size_t trails = 0;
    for (const Batch& batch : drawList.TransparentBatches()) {
        EXPECT_EQ(batch.state.mesh, MeshIdOf("Cube"));
        trails += batch.count;
    }
    EXPECT_EQ(trails, 4u) << "one behind each moving particle";
}

TEST_F(FrameGatherTest, ParticlesFollowNewSettingsMesh) {
    ParticleSettings settings;
    settings.count = 1;
    settings.lifetime = 100.0f;
    auto& system = runtime.CreateObject("Effect").AddComponent<ParticleSystem>(settings);
    settings.mesh = "SpikySphere";
    // The system was made with the default mesh; the new one has to replace it before playing.
    system.SetSettings(settings);
    system.Play();
    Gather();
    // Transparent batches are listed too, so this also shows that the default settings leave no
    // trails.
    EXPECT_EQ(BatchMeshes(), std::vector<MeshId>{MeshIdOf("SpikySphere")});
}

} // namespace
} // namespace Engine::Testing
