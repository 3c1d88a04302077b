// Culling and batching of a frame's copies, without any GPU.
#include "engine/render/CoarseCuts.h"
#include "engine/render/DrawList.h"
#include "tests/support/EngineTest.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

// The looks are fetched by name, so the tests use the same mode and gloss values as whatever else
// asks for that name.
const SurfaceLook lit = LookOf("Lit");
const SurfaceLook blended = LookOf("Transparent");
const SurfaceLook shadow = LookOf("Shadow");
// Copies that lie wholly farther from the eye than this are dropped.
constexpr float fogEnd = 100.0f;

// Scales first and moves afterwards, so the position is not scaled and can be read back unchanged
// from the matrix's last column.
Matrix4 Placed(const Vector3& position, const Vector3& scale = Vec3::One) {
    return glm::scale(glm::translate(Matrix4(1.0f), position), scale);
}

// The eye at the origin looking along +z, a 60 degree square view out to 1000.
class DrawListTest : public ::testing::Test {
protected:
    // Gives each test a view but no screen scale, so spheres keep their own mesh however far away
    // they are.
    void SetUp() override { list.SetView(viewProjection, Vec3::Zero, fogEnd); }

    const Matrix4 viewProjection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 1000.0f) *
                                   glm::lookAt(Vec3::Zero, Vector3(0.0f, 0.0f, 1.0f), Vec3::Up);

    const MeshId cube = MeshIdOf("Cube");
    const MeshId sphere = MeshIdOf("Sphere");

    // The defaults make a plain copy: white, lit, unscaled and drawn from the front only. Tests
    // name just the properties they are about.
    void Add(const Vector3& position, MeshId mesh, const Color& color = Colors::White,
             const SurfaceLook& look = lit, const Vector3& scale = Vec3::One, bool cullBackFaces = true) {
        list.Add(mesh, Placed(position, scale), color, look, cullBackFaces);
    }

    // The copies' positions in the order drawn.
    std::vector<Vector3> DrawnPositions() const {
        // Meant to be called after Finish, once the instances are in drawing order. The last
        // column of a model matrix is the copy's position.
        std::vector<Vector3> positions;
        for (const DrawInstance& instance : list.Instances()) {
            positions.emplace_back(instance.model[3]);
        }
        return positions;
    }

    DrawList list;
};

struct CullCase {
    std::string name;
    Vector3 position;
    Vector3 scale;
    bool kept;
};

void PrintTo(const CullCase& cull, std::ostream* out) {
    *out << cull.name;
}

class DrawListCullTest : public DrawListTest, public ::testing::WithParamInterface<CullCase> {};

// The left cube's centre at -17.6 is outside the edge at 17.3, but its side reaches -17.1. The
// copy at 130 with scale 4 ends well past the fog's 100, while the one at 104 with scale 10
// reaches back to 99 and must stay.
TEST_P(DrawListCullTest, KeepsOnlyWhatMayShow) {
    const CullCase& cull = GetParam();
    Add(cull.position, cube, Colors::White, lit, cull.scale);
    list.Finish(Vec3::Zero);
    EXPECT_EQ(list.Instances().size(), cull.kept ? 1u : 0u);
}

// The view's edge at z = 30 is at x = 30 tan(30°) = 17.3.
INSTANTIATE_TEST_SUITE_P(
    Places, DrawListCullTest,
    ::testing::Values(CullCase{"InFront", {0.0f, 0.0f, 30.0f}, Vec3::One, true},
                      CullCase{"Behind", {0.0f, 0.0f, -10.0f}, Vec3::One, false},
                      CullCase{"FarToTheRight", {200.0f, 0.0f, 30.0f}, Vec3::One, false},
                      CullCase{"AboveTheView", {0.0f, 40.0f, 30.0f}, Vec3::One, false},
                      CullCase{"StraddlingTheLeftEdge", {-17.6f, 0.0f, 30.0f}, Vec3::One, true},
                      CullCase{"WhollyPastTheFog", {0.0f, 0.0f, 130.0f}, Vec3::One * 4.0f, false},
                      CullCase{"ReachingBackIntoTheFog", {0.0f, 0.0f, 104.0f}, Vec3::One * 10.0f, true},
                      CullCase{"FlattenedToNothing", {0.0f, 0.0f, 30.0f}, {2.0f, 2.0f, 0.0f}, false}),
    CaseName());

TEST_F(DrawListTest, WithoutAViewKeepsEverythingButFlattenedCopies) {
    // Drops the view that SetUp has set. The copies behind the eye and far past the fog then stay,
    // and only the one with a zero in its scale is left out.
    list.Clear();
    Add({0.0f, 0.0f, -10.0f}, cube);
    Add({0.0f, 0.0f, 5000.0f}, cube);
    Add({0.0f, 0.0f, 30.0f}, cube, Colors::White, lit, {1.0f, 0.0f, 1.0f});
    list.Finish(Vec3::Zero);
    EXPECT_EQ(list.Instances().size(), 2u);
}

// One bit for each mode, at the position of its enum value; that value must stay below 32 for the
// shift to be defined.
uint32_t ModeBit(SurfaceMode mode) {
    return 1u << static_cast<uint32_t>(mode);
}

// A batch also tells which modes its copies are drawn in: the shader it is drawn with has
// the code of those modes alone.
TEST_F(DrawListTest, CopiesOfOneMeshAndStateShareABatchWhateverTheirLooks) {
    Add({0.0f, 0.0f, 10.0f}, cube, Colors::Red, lit);
    Add({1.0f, 0.0f, 10.0f}, sphere);
    Add({2.0f, 0.0f, 10.0f}, cube, Colors::Green, LookOf("Checker"));
    Add({3.0f, 0.0f, 10.0f}, cube, Colors::White, LookOf("Track"));
    // Metal is drawn in the Lit mode and differs by its gloss, so this fourth cube adds to the
    // count but not to the mode bits.
    Add({4.0f, 0.0f, 10.0f}, cube, Colors::Green, LookOf("Metal"));
    list.Finish(Vec3::Zero);
    ASSERT_EQ(list.OpaqueBatches().size(), 2u);
    EXPECT_TRUE(list.TransparentBatches().empty());
    for (const Batch& batch : list.OpaqueBatches()) {
        // Which of the two batches comes first is not what this test is about, so each is
        // recognised by its mesh.
        if (batch.state.mesh == cube) {
            EXPECT_EQ(batch.count, 4u);
            EXPECT_EQ(batch.modes, ModeBit(SurfaceMode::Lit) | ModeBit(SurfaceMode::Checker) |
                                       ModeBit(SurfaceMode::Track));
        } else {
            EXPECT_EQ(batch.count, 1u);
            EXPECT_EQ(batch.modes, ModeBit(SurfaceMode::Lit));
        }
    }
}

struct StateCase {
    std::string name;
    Vector3 scale;
    bool cullBackFaces;
    SurfaceLook look;
    // The table leaves the mesh empty and the test fills in the cube. The three flags after it
    // stand for culled back faces, mirrored and depth offset, in that order.
    DrawState expected; // of the cube
};

void PrintTo(const StateCase& state, std::ostream* out) {
    *out << state.name;
}

class DrawListStateTest : public DrawListTest, public ::testing::WithParamInterface<StateCase> {};

// Each state that changes how the faces are drawn is a batch apart from the plain copies.
TEST_P(DrawListStateTest, SplitsBatchesByTheWayFacesAreDrawn) {
    const StateCase& state = GetParam();
    Add({0.0f, 0.0f, 10.0f}, cube);
    Add({1.0f, 0.0f, 10.0f}, cube, Colors::White, state.look, state.scale, state.cullBackFaces);
    list.Finish(Vec3::Zero);
    std::vector<DrawState> states;
    // A look may put its copy among the transparent batches, so the states are gathered from both
    // lists.
    for (const auto batches : {list.OpaqueBatches(), list.TransparentBatches()}) {
        for (const Batch& batch : batches) {
            states.push_back(batch.state);
        }
    }
    const DrawState plain{cube, true, false, false};
    DrawState expected = state.expected;
    expected.mesh = cube;
    // Exactly two states must come out, in either order; a merged batch or an extra split fails.
    EXPECT_THAT(states, ::testing::UnorderedElementsAre(plain, expected));
}

// A negative scale on one axis turns the winding of the triangles round, so culling must be told.
// With both sides drawn the winding no longer decides what is seen, and such copies share the
// state of unmirrored ones.
INSTANTIATE_TEST_SUITE_P(
    States, DrawListStateTest,
    ::testing::Values(
        StateCase{"Mirrored", {-1.0f, 1.0f, 1.0f}, true, lit, {{}, true, true, false}},
        StateCase{"BothSides", Vec3::One, false, lit, {{}, false, false, false}},
        StateCase{
            "MirroredBothSidesIsNotMirrored", {-1.0f, 1.0f, 1.0f}, false, lit, {{}, false, false, false}},
        StateCase{"DepthOffset", Vec3::One, true, shadow, {{}, true, false, true}}),
    CaseName());

TEST_F(DrawListTest, TransparentCopiesComeAfterTheOpaqueOnesFarToNear) {
    // An alpha below 1 makes a copy transparent even with the lit look. The sphere below takes the
    // other way: a solid colour with a look that blends.
    const Color seeThrough{1.0f, 1.0f, 1.0f, 0.5f};
    Add({0.0f, 0.0f, 10.0f}, cube, seeThrough);
    Add({0.0f, 0.0f, 30.0f}, cube, Colors::White);
    Add({0.0f, 0.0f, 40.0f}, sphere, Colors::White, blended);
    Add({0.0f, 0.0f, 20.0f}, cube, seeThrough);
    list.Finish(Vec3::Zero);
    const std::vector<Vector3> expected{
        {0.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 40.0f}, {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 10.0f}};
    EXPECT_EQ(DrawnPositions(), expected);
    ASSERT_EQ(list.OpaqueBatches().size(), 1u);
    // The sphere, then the two cubes one after the other in one run.
    ASSERT_EQ(list.TransparentBatches().size(), 2u);
    EXPECT_EQ(list.TransparentBatches()[0].state.mesh, sphere);
    // The index counts through the whole instance list: 0 is the opaque cube, 1 the sphere, and
    // the run of two cubes starts at 2.
    EXPECT_EQ(list.TransparentBatches()[1].first, 2u);
    EXPECT_EQ(list.TransparentBatches()[1].count, 2u);
}

// Near to far, so that the depth test spares the fragments a nearer copy hides; the batches
// stay one per mesh and state.
TEST_F(DrawListTest, OpaqueCopiesOfABatchAreDrawnNearToFar) {
    // Added out of order and with the meshes mixed, so neither the order of adding nor a sort by
    // distance alone, which would alternate between meshes, gives the expected result.
    Add({0.0f, 0.0f, 30.0f}, cube);
    Add({0.0f, 0.0f, 25.0f}, sphere);
    Add({1.0f, 0.0f, 10.0f}, cube);
    Add({0.0f, 0.0f, 15.0f}, sphere);
    Add({-1.0f, 1.0f, 20.0f}, cube);
    list.Finish(Vec3::Zero);
    ASSERT_EQ(list.OpaqueBatches().size(), 2u);
    // The order of the batches has its own test, so the expected list is built from whichever mesh
    // comes first.
    const bool cubesFirst = list.OpaqueBatches()[0].state.mesh == cube;
    const std::vector<Vector3> cubes{{1.0f, 0.0f, 10.0f}, {-1.0f, 1.0f, 20.0f}, {0.0f, 0.0f, 30.0f}};
    const std::vector<Vector3> spheres{{0.0f, 0.0f, 15.0f}, {0.0f, 0.0f, 25.0f}};
    std::vector<Vector3> expected = cubesFirst ? cubes : spheres;
    const std::vector<Vector3>& second = cubesFirst ? spheres : cubes;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(DrawnPositions(), expected);
}

// A copy hides only what lies beyond it: the batches go by their nearest copy's far side, so
// a wide ground whose centre is nearer than the ball on it comes after the ball, while of
// two small copies the nearer comes first.
TEST_F(DrawListTest, BatchesAreDrawnByTheirNearestCopysFarSide) {
    // Starts a new frame for each comparison. The sphere is added first in each, so the case where
    // the cube wins cannot pass by the order of adding.
    const auto firstDrawn = [this](const Vector3& cubeAt, const Vector3& cubeScale, const Vector3& sphereAt) {
        list.Clear();
        // Clear has dropped the view as well, so it must be set again before copies are added.
        SetUp();
        Add(sphereAt, sphere);
        Add(cubeAt, cube, Colors::White, lit, cubeScale);
        list.Finish(Vec3::Zero);
        EXPECT_EQ(list.OpaqueBatches().size(), 2u);
        return list.OpaqueBatches()[0].state.mesh;
    };
    // The ground's centre is about 8.2 from the eye and the ball's 12, but the ground reaches to z
    // = 18 while the ball ends before 13. Sorting by centres would put the ground first.
    EXPECT_EQ(firstDrawn({0.0f, -2.0f, 8.0f}, {10.0f, 0.4f, 20.0f}, {0.0f, 0.0f, 12.0f}), sphere);
    EXPECT_EQ(firstDrawn({0.0f, 0.0f, 10.0f}, Vec3::One, {0.0f, 0.0f, 20.0f}), cube);
    EXPECT_EQ(firstDrawn({0.0f, 0.0f, 20.0f}, Vec3::One, {0.0f, 0.0f, 10.0f}), sphere);
}

// With the screen's scale given, a round copy whose bounds span fewer than CoarseBelowPixels
// is drawn with its coarse cut; large or near ones, and meshes that are not round, keep
// their own.
TEST_F(DrawListTest, RoundCopiesSeenSmallTakeTheirCoarseCut) {
    // A unit copy's bounds (1.73 across) span 40 pixels at about 21.7.
    constexpr float pixelsPerUnit = 500.0f;
    struct Case {
        Vector3 position;
        Vector3 scale;
        MeshId mesh;
        MeshId drawn;
    };
    const MeshId coarseSphere = CoarseCutOf(sphere);
    // If the sphere had no coarse cut, the expectations below could not tell a swapped mesh from a
    // kept one.
    ASSERT_NE(coarseSphere, sphere);
    // The spheres at 20 and 23 span about 43 and 38 pixels, on either side of the limit of 40. The
    // one at 80 with scale 4 is 6.93 across and spans about 43 again, so it is size on the screen
    // that counts, not distance.
    const std::vector<Case> cases{
        {{0.0f, 0.0f, 10.0f}, Vec3::One, sphere, sphere},
        {{1.0f, 0.0f, 20.0f}, Vec3::One, sphere, sphere},
        {{2.0f, 0.0f, 23.0f}, Vec3::One, sphere, coarseSphere},
        {{0.0f, 0.0f, 80.0f}, Vec3::One, sphere, coarseSphere},
        {{0.0f, 5.0f, 80.0f}, Vector3(4.0f), sphere, sphere},
        {{3.0f, 0.0f, 80.0f}, Vec3::One, cube, cube},
    };
    // Replaces the view from SetUp with the same one plus the screen's scale, which is what turns
    // the coarse cuts on.
    list.SetView(viewProjection, Vec3::Zero, fogEnd, pixelsPerUnit);
    for (const Case& copy : cases) {
        Add(copy.position, copy.mesh, Colors::White, lit, copy.scale);
    }
    list.Finish(Vec3::Zero);
    for (const Batch& batch : list.OpaqueBatches()) {
        for (size_t i = batch.first; i < batch.first + batch.count; ++i) {
            const Vector3 position(list.Instances()[i].model[3]);
            // Batching reorders the copies, so each is traced back by its position. The positions
            // are all different and pass through the matrix unchanged, so exact equality works.
            const auto drawn = std::find_if(cases.begin(), cases.end(),
                                            [&](const Case& copy) { return copy.position == position; });
            ASSERT_NE(drawn, cases.end());
            EXPECT_EQ(batch.state.mesh, drawn->drawn)
                << "at z " << position.z << ", scale " << drawn->scale.x;
        }
    }
    // The loop looks only at copies that were drawn; this makes sure that none was culled and so
    // went unchecked.
    EXPECT_EQ(list.Instances().size(), cases.size());
}

TEST_F(DrawListTest, RunsOfTransparentCopiesBreakWhereAnotherMeshComesBetween) {
    const Color seeThrough{1.0f, 1.0f, 1.0f, 0.5f};
    Add({0.0f, 0.0f, 30.0f}, cube, seeThrough);
    Add({0.0f, 0.0f, 20.0f}, sphere, seeThrough);
    Add({0.0f, 0.0f, 10.0f}, cube, seeThrough);
    list.Finish(Vec3::Zero);
    // Drawn far to near as cube, sphere, cube. Joining the two cubes into one batch would save a
    // draw but put one of them on the wrong side of the sphere in the blending order.
    EXPECT_EQ(list.TransparentBatches().size(), 3u);
}

TEST_F(DrawListTest, EqualCopiesKeepTheOrderTheyWereAdded) {
    const Color seeThrough{1.0f, 1.0f, 1.0f, 0.5f};
    // The same distance from the eye, transparent, and the same state, opaque.
    Add({-1.0f, 0.0f, 20.0f}, cube, seeThrough);
    Add({1.0f, 0.0f, 20.0f}, cube, seeThrough);
    // These two are equally far from the eye as well. They are added last but drawn first, since
    // opaque copies go ahead of transparent ones.
    Add({0.0f, 2.0f, 20.0f}, cube, Colors::White);
    Add({0.0f, -2.0f, 20.0f}, cube, Colors::White);
    list.Finish(Vec3::Zero);
    const std::vector<Vector3> expected{
        {0.0f, 2.0f, 20.0f}, {0.0f, -2.0f, 20.0f}, {-1.0f, 0.0f, 20.0f}, {1.0f, 0.0f, 20.0f}};
    EXPECT_EQ(DrawnPositions(), expected);
}

TEST_F(DrawListTest, EachInstanceCarriesItsLookAndNormalMatrix) {
    // Stretched along x alone, so the two axes of the normal matrix can be told apart; the last
    // argument is the shade.
    list.Add(cube, Placed({0.0f, 0.0f, 10.0f}, {2.0f, 1.0f, 1.0f}), Colors::Red, LookOf("Metal"), true, 0.5f);
    list.Finish(Vec3::Zero);
    ASSERT_EQ(list.Instances().size(), 1u);
    const DrawInstance& instance = list.Instances().front();
    EXPECT_EQ(instance.color, Colors::Red);
    EXPECT_EQ(instance.mode, static_cast<float>(SurfaceMode::Lit));
    // The gloss is what sets Metal apart from the plain lit look, as its mode is the same.
    EXPECT_EQ(instance.gloss, LookOf("Metal").gloss);
    EXPECT_EQ(instance.shade, 0.5f);
    // Normals are squeezed where the placement stretches.
    EXPECT_FLOAT_EQ(instance.normalMatrix[0][0], 0.5f);
    // Normals take the inverse of the scale, so a stretch of 2 along x becomes 0.5 there, while
    // the unscaled y axis keeps 1.
    EXPECT_FLOAT_EQ(instance.normalMatrix[1][1], 1.0f);
}

TEST_F(DrawListTest, ClearForgetsTheCopiesAndTheView) {
    Add({0.0f, 0.0f, 10.0f}, cube);
    list.Finish(Vec3::Zero);
    list.Clear();
    // With the old view still in place this copy would be culled, and with the old copies still
    // listed there would be two. A single instance therefore shows that both are gone.
    Add({0.0f, 0.0f, -10.0f}, cube);
    list.Finish(Vec3::Zero);
    ASSERT_EQ(list.Instances().size(), 1u) << "no view set: behind the old eye is kept";
    EXPECT_EQ(Vector3(list.Instances().front().model[3]), Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(list.OpaqueBatches().size(), 1u);
}

} // namespace
} // namespace Engine::Testing
