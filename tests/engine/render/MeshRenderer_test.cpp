// A renderer's world bounds, kept from read to read while its object stands still.
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine::Testing {
namespace {

using MeshRendererTest = FrameTest;

TEST_F(MeshRendererTest, WorldBoundsFollowMovesAboveAndAChangedMeshAfterARead) {
    GameObject& parent = runtime.CreateObject("Parent");
    GameObject& object = parent.CreateChild("Mesh");
    // The bounds come from the mesh and the object's place, so no material is needed.
    auto& renderer = object.AddComponent<MeshRenderer>(
        std::make_shared<Mesh>("Unit", Bounds{Vec3::Zero, Vec3::One}), nullptr);
    // The bounds are read between all the changes on purpose: a value kept from the previous read
    // and not renewed would show at the next one.
    EXPECT_EQ(renderer.WorldBounds().center, Vec3::Zero);

    parent.SetLocalPosition({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(renderer.WorldBounds().center, Vector3(0.0f, 0.0f, 5.0f));
    parent.SetLocalScale({2.0f, 2.0f, 2.0f});
    EXPECT_EQ(renderer.WorldBounds().size, Vector3(2.0f, 2.0f, 2.0f));

    renderer.SetMesh(std::make_shared<Mesh>("Long", Bounds{{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 4.0f}}));
    // The parent's scale of 2 applies to the mesh's bounds before its position is added: y is 1 *
    // 2 + 0 = 2, z is 0 * 2 + 5 = 5, and the length is 4 * 2 = 8.
    EXPECT_EQ(renderer.WorldBounds().center, Vector3(0.0f, 2.0f, 5.0f));
    EXPECT_EQ(renderer.WorldBounds().size, Vector3(2.0f, 2.0f, 8.0f));

    // A copy works out its own, under its own parent.
    GameObject& elsewhere = runtime.CreateObject("Elsewhere");
    elsewhere.SetLocalPosition({10.0f, 0.0f, 0.0f});
    const GameObject& copy = runtime.Instantiate(object, &elsewhere);
    // The original's bounds had been read before copying, yet neither they nor its parent's scale
    // may carry over: (10, 0, 0) + (0, 1, 0).
    EXPECT_EQ(copy.GetComponent<MeshRenderer>()->WorldBounds().center, Vector3(10.0f, 1.0f, 0.0f));
}

} // namespace
} // namespace Engine::Testing
