// What a material's shader name means to the renderer, and mesh ids by name.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshIds.h"
#include "engine/render/SurfaceLook.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Engine::Testing {
namespace {

// Checks what a material derives from its shader name, when the version of its named colours
// changes, and that mesh names and ids map to each other. A table of cases drives one
// parameterised test, which builds a material from each name and compares its role and look with
// the expected ones. The other two tests stand alone and need no runtime or window.
struct ShaderCase {
    std::string name;
    MaterialRole role;
    SurfaceMode mode;
    bool alwaysTransparent;
    bool depthOffset;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShaderCase; a failure then prints the shader's name instead of raw bytes.
void PrintTo(const ShaderCase& shader, std::ostream* out) {
    *out << shader.name;
}

class ShaderLookTest : public ::testing::TestWithParam<ShaderCase> {};

TEST_P(ShaderLookTest, AMaterialKnowsWhatItsShaderAsksFor) {
    const ShaderCase& shader = GetParam();
    const Material material(shader.name);
    EXPECT_EQ(material.Role(), shader.role);
    EXPECT_EQ(material.Look().mode, shader.mode);
    EXPECT_EQ(material.Look().alwaysTransparent, shader.alwaysTransparent);
    EXPECT_EQ(material.Look().depthOffset, shader.depthOffset);
    // A copy must bring along the role and mode worked out for its source.
    const Material copy(material);
    EXPECT_EQ(copy.Role(), shader.role);
    EXPECT_EQ(copy.Look().mode, shader.mode);
}

// Some names share a mode and differ elsewhere: Transparent is Lit with alwaysTransparent set,
// while Gradient and Invisible are told apart from Lit by their role alone. The last case is a
// name with no look of its own, which falls back to an opaque Lit surface.
INSTANTIATE_TEST_SUITE_P(
    Shaders, ShaderLookTest,
    ::testing::Values(ShaderCase{"Lit", MaterialRole::Surface, SurfaceMode::Lit, false, false},
                      ShaderCase{"Unlit", MaterialRole::Surface, SurfaceMode::Unlit, false, false},
                      ShaderCase{"Checker", MaterialRole::Surface, SurfaceMode::Checker, false, false},
                      ShaderCase{"Metal", MaterialRole::Surface, SurfaceMode::Lit, false, false},
                      ShaderCase{"Transparent", MaterialRole::Surface, SurfaceMode::Lit, true, false},
                      ShaderCase{"Striped", MaterialRole::Surface, SurfaceMode::Striped, false, false},
                      ShaderCase{"Track", MaterialRole::Surface, SurfaceMode::Track, false, false},
                      ShaderCase{"Shadow", MaterialRole::Surface, SurfaceMode::Shadow, true, true},
                      ShaderCase{"Gradient", MaterialRole::Background, SurfaceMode::Lit, false, false},
                      ShaderCase{"Invisible", MaterialRole::Invisible, SurfaceMode::Lit, false, false},
                      ShaderCase{"SomethingElse", MaterialRole::Surface, SurfaceMode::Lit, false, false}),
    CaseName());

TEST(MaterialColorsVersion, ChangesWithEveryNamedColourAndDiffersBetweenMaterials) {
    Material material("Gradient");
    const uint64_t made = material.NamedColorsVersion();
    material.SetMainColor(Colors::Red);
    EXPECT_EQ(material.NamedColorsVersion(), made) << "the main colour is read every frame anyway";
    material.SetColor("_TopColor", Colors::Red);
    const uint64_t set = material.NamedColorsVersion();
    EXPECT_NE(set, made);
    const Material copy(material);
    // The copy has the same colours but another version, so equal versions cannot be expected from
    // equal colours, and a version remembered from one material does not match the other.
    EXPECT_NE(copy.NamedColorsVersion(), set);
    EXPECT_EQ(copy.GetColor("_TopColor"), Colors::Red);
}

TEST(MeshIds, ANameKeepsItsIdAndTheIdItsName) {
    const MeshId sphere = MeshIdOf("Sphere");
    const MeshId cube = MeshIdOf("Cube");
    EXPECT_NE(sphere, cube);
    // A separately built string gives the same id, so the characters count and not the address of
    // the literal.
    EXPECT_EQ(MeshIdOf(std::string("Sphere")), sphere);
    EXPECT_EQ(MeshNameOf(sphere), "Sphere");
    EXPECT_EQ(MeshNameOf(cube), "Cube");
    const MeshId fresh = MeshIdOf("MeshIdsTestOnlyName");
    EXPECT_EQ(MeshNameOf(fresh), "MeshIdsTestOnlyName");
    // The id was asked for before this mesh was made, and the mesh must take that one rather than
    // a new one.
    EXPECT_EQ(Mesh("MeshIdsTestOnlyName", Bounds{}).Id(), fresh);
}

} // namespace
} // namespace Engine::Testing
