/*
 * Builds rows of points between two ends and checks their places, names, types and removal. Each
 * test gets a tile from Tool, calls one of the create methods and reads the result back through
 * the tool's own list of points. Straight rows, both curves and the smallest counts share this
 * path, so a number of points n is seen to give n + 1 objects throughout. StandingNamed looks at
 * the scene instead of the list, which shows objects that the list does not hold.
 */
#include "game/tools/PointCreater.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/levelplay/PointController.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Velmora {
namespace {

using Engine::Vector3;

class PointCreaterTest : public Engine::Testing::EngineTest {
protected:
    // The ends are set before the tool is returned, since the create methods place their points
    // from them. The number of points, the type and the curve's length keep their defaults unless
    // the test sets them.
    PointCreater& Tool(const Vector3& start, const Vector3& end) {
        PointCreater& made = runtime.CreateObject("Tile").AddComponent<PointCreater>();
        made.SetStartPosition(start);
        made.SetEndPosition(end);
        return made;
    }

    // In list order, which the tests take to run from the start to the end of the row.
    static std::vector<Vector3> Positions(const PointCreater& tool) {
        std::vector<Vector3> positions;
        for (const auto& point : tool.ListPointObject()) {
            positions.push_back(point.Get()->Position());
        }
        return positions;
    }

    // Objects of the scene still standing (not torn down) under the tool or at the top.
    size_t StandingNamed(const std::string& name) {
        // Looks at the top objects and their direct children only, which is as deep as the tool
        // puts its points. Objects already torn down may still be listed by the scene, so they are
        // skipped.
        size_t count = 0;
        for (const auto& root : runtime.Scenes().Active().RootObjects()) {
            count += !root->IsTornDown() && root->Name() == name;
            for (const auto& child : root->Children()) {
                count += !child->IsTornDown() && child->Name() == name;
            }
        }
        return count;
    }
};

TEST_F(PointCreaterTest, AStraightLineSpacesTheDefaultSixPointsEvenlyAsChildrenOfTheTool) {
    PointCreater& tool = Tool({0, 0, 0}, {0, 0, 10});
    tool.CreateObjectsStraightLine();

    const std::vector<Vector3> positions = Positions(tool);
    ASSERT_EQ(positions.size(), 6u);
    for (size_t i = 0; i < positions.size(); ++i) {
        // Six points make five gaps, so 10 / 5 = 2 units lie between neighbours.
        EXPECT_FLOAT_EQ(positions[i].z, 2.0f * static_cast<float>(i));
        EXPECT_EQ(positions[i].x, 0.0f);
        EXPECT_EQ(positions[i].y, 0.0f);
    }
    for (const auto& point : tool.ListPointObject()) {
        EXPECT_EQ(point.Get()->Parent(), &tool.Object());
        EXPECT_EQ(point.Get()->Name(), "Destroyer_Ball_Point");
        const auto* controller = point.Get()->GetComponent<PointController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->PointType(), PointType::Destroyer_Ball_Point);
        // The tool gives its points a controller but no collider.
        EXPECT_EQ(point.Get()->GetComponent<Engine::Collider>(), nullptr);
    }
}

TEST_F(PointCreaterTest, BuilderPointsAreNamedAndTypedAsBuilders) {
    PointCreater& tool = Tool({-2, 0, -5}, {2, 0, 5});
    tool.SetPointType(PointType::Builder_Ball_Point);
    tool.CreateObjectsRightCurved();

    ASSERT_EQ(tool.ListPointObject().size(), 6u);
    for (const auto& point : tool.ListPointObject()) {
        EXPECT_EQ(point.Get()->Name(), "Builder_Ball_Point");
        EXPECT_EQ(point.Get()->GetComponent<PointController>()->PointType(), PointType::Builder_Ball_Point);
        EXPECT_EQ(point.Get()->GetComponent<Engine::Collider>(), nullptr);
    }
}

// The create method is held as a member pointer, so one test body serves both sides.
struct CurveCase {
    std::string name;
    void (PointCreater::*create)();
    Vector3 controlPoint;
    Vector3 middlePoint;
};

class CurveTest : public PointCreaterTest, public ::testing::WithParamInterface<CurveCase> {};

// Reads only the points that were made and works the control point back from them, as the tool
// does not show it.
TEST_P(CurveTest, BulgesToItsSideAndLeavesNoCenterPointBehind) {
    PointCreater& tool = Tool({0, 0, 0}, {0, 0, 10});
    tool.SetNumberOfPoints(2); // t = 0, 0.5, 1
    (tool.*GetParam().create)();

    const std::vector<Vector3> positions = Positions(tool);
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_NEAR(positions[1].x, GetParam().middlePoint.x, 1e-5f);
    EXPECT_NEAR(positions[1].y, GetParam().middlePoint.y, 1e-5f);
    EXPECT_NEAR(positions[1].z, GetParam().middlePoint.z, 1e-5f);
    // At t = 0.5 the curve is a quarter of each end and half the control point.
    const Vector3 control = 2.0f * positions[1] - 0.5f * (positions[0] + positions[2]);
    // For the left curve x is 2 * 2.5 - 0 = 5 and z is 2 * 5 - 0.5 * (0 + 10) = 5. The right curve
    // differs only in the sign of x.
    EXPECT_NEAR(control.x, GetParam().controlPoint.x, 1e-5f);
    EXPECT_NEAR(control.z, GetParam().controlPoint.z, 1e-5f);
    // The control point's helper object must not stay in the scene once the row is made.
    EXPECT_EQ(StandingNamed("CenterPoint"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, CurveTest,
    ::testing::Values(CurveCase{"Left", &PointCreater::CreateObjectsLeftCurved, {5, 0, 5}, {2.5f, 0, 5}},
                      CurveCase{"Right", &PointCreater::CreateObjectsRightCurved, {-5, 0, 5}, {-2.5f, 0, 5}}),
    Engine::Testing::CaseName{});

// Uneven coordinates, seven segments and an odd curve length make rounding likely, so an end that
// was computed loosely would miss its mark.
TEST_F(PointCreaterTest, EveryShapeStartsAndEndsExactlyOnItsEnds) {
    const Vector3 start{-3.7f, 0.1f, -8.3f};
    const Vector3 end{4.1f, 0.0f, 9.9f};
    for (auto create : {&PointCreater::CreateObjectsStraightLine, &PointCreater::CreateObjectsLeftCurved,
                        &PointCreater::CreateObjectsRightCurved}) {
        PointCreater& tool = Tool(start, end);
        tool.SetNumberOfPoints(7);
        tool.SetCurvedLength(3.3f);
        (tool.*create)();
        const std::vector<Vector3> positions = Positions(tool);
        ASSERT_EQ(positions.size(), 8u);
        EXPECT_EQ(positions.front(), start);
        EXPECT_EQ(positions.back(), end);
    }
}

TEST_F(PointCreaterTest, RowsAddUpAndDeleteAllRemovesEveryOne) {
    PointCreater& tool = Tool({0, 0, -8}, {0, 0, 8});
    tool.CreateObjectsStraightLine();
    tool.CreateObjectsStraightLine();
    ASSERT_EQ(tool.ListPointObject().size(), 12u);
    // A copy of the references, because DeteleAllPoints empties the tool's own list. The copies
    // then show that the objects themselves are gone.
    const std::vector<Engine::Ref<Engine::GameObject>> made = tool.ListPointObject();

    tool.DeteleAllPoints();

    EXPECT_TRUE(tool.ListPointObject().empty());
    EXPECT_TRUE(
        std::all_of(made.begin(), made.end(), [](const auto& point) { return point.Get() == nullptr; }));
    EXPECT_EQ(StandingNamed("Destroyer_Ball_Point"), 0u);
}

// Without a sideways direction the control point cannot be set off to a side, so the curve call
// must fall back to even spacing.
TEST_F(PointCreaterTest, ATileWithoutSidewaysRoomGetsTheStraightRowFromACurve) {
    // Ends that coincide, or a row straight up, have no side to bulge to.
    for (const auto& [start, end] :
         {std::pair{Vector3{1, 0, 2}, Vector3{1, 0, 2}}, std::pair{Vector3{0, 0, 0}, Vector3{0, 4, 0}}}) {
        PointCreater& tool = Tool(start, end);
        tool.SetNumberOfPoints(2);
        tool.CreateObjectsLeftCurved();
        const std::vector<Vector3> positions = Positions(tool);
        ASSERT_EQ(positions.size(), 3u);
        // For the upright row the middle is (0, 2, 0); for the coinciding ends it is the shared
        // point itself.
        EXPECT_EQ(positions[1], 0.5f * (start + end));
    }
}

struct CountCase {
    std::string name;
    int32_t numberOfPoints;
    std::vector<Vector3> expected;
};

class CountTest : public PointCreaterTest, public ::testing::WithParamInterface<CountCase> {};

// One segment has only its two ends, so even a curve shows no bulge. Zero leaves the start, and a
// negative count makes nothing.
TEST_P(CountTest, MakesTheEndsOfARowOfThatManySegments) {
    PointCreater& tool = Tool({1, 0, -4}, {-1, 0, 6});
    tool.SetNumberOfPoints(GetParam().numberOfPoints);
    tool.CreateObjectsLeftCurved();
    EXPECT_EQ(Positions(tool), GetParam().expected);
    // Compares the tile's children too, so an object left beside the listed points would fail the
    // test.
    EXPECT_EQ(tool.Object().ChildCount(), GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(EdgeCounts, CountTest,
                         ::testing::Values(CountCase{"BelowZeroNone", -1, {}},
                                           CountCase{"ZeroTheStartAlone", 0, {{1, 0, -4}}},
                                           CountCase{"OneBothEnds", 1, {{1, 0, -4}, {-1, 0, 6}}}),
                         Engine::Testing::CaseName{});

} // namespace
} // namespace Velmora
