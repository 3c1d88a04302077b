// The screens' entrance animations: move, scale and fade-in, stepped by the frame tasks in
// game time, with their arrival test, their durations of zero or less, long frames and the
// value the last step leaves.
#include "engine/core/GameObject.h"
#include "engine/ui/UiTree.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/UiTreeElements.h"
#include "game/screens/ViewElements.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// A rectangle that keeps every value written to it.
class RecordingRect final : public AnimatedRect {
public:
    explicit RecordingRect(Vector2 at = {0.0f, 0.0f}) : position(at) {}

    Vector2 AnchoredPosition() const override { return position; }
    void SetAnchoredPosition(const Vector2& value) override {
        position = value;
        positions.push_back(value);
    }
    void SetLocalScale(const Vector3& value) override { scales.push_back(value); }

    Vector2 position;
    std::vector<Vector2> positions;
    std::vector<Vector3> scales;
};

class RecordingGroup final : public AnimatedGroup {
public:
    void SetAlpha(float value) override {
        alpha = value;
        alphas.push_back(value);
    }

    float alpha = 0.7f; // what the screen left before the fade
    std::vector<float> alphas;
};

void ExpectNear(const Vector2& actual, const Vector2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A screen with no elements of its own: closing it only switches it off.
class BareScreen final : public Engine::Behaviour<BareScreen, BaseViewController> {
public:
    void OnClose() override { Object().SetActive(false); }
};

// A screen on an active object; each frame lasts `frame` seconds. The first frame has
// run, so a task started now takes that frame's delta in its first step.
class ScreenAnimationTest : public Engine::Testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        StepFrames(1);
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(frame);
        }
    }

    float frame = 0.1f;
    BareScreen& screen = runtime.CreateObject("Screen").AddComponent<BareScreen>();
};

const Vector2 Start{0.0f, 0.0f};
const Vector2 End{100.0f, 200.0f};

TEST_F(ScreenAnimationTest, MoveEasesOutAndLeavesTheLastStepsValueShortOfTheEnd) {
    RecordingRect rect({-300.0f, 0.0f});
    screen.MoveRectTransform(rect, Start, End, 0.25f);
    // t = 0.1 inside the call: x = 0.4, e = 1 - 0.6^4.
    ASSERT_EQ(rect.positions.size(), 2u) << "the start position, then the first step";
    ExpectNear(rect.positions[0], Start);
    ExpectNear(rect.positions[1], End * 0.8704f);
    StepFrames(5);
    // t = 0.2, then 0.3 (x = 1.2, e = 0.9984), which ends the task without writing the end.
    ASSERT_EQ(rect.positions.size(), 4u);
    ExpectNear(rect.positions[2], End * 0.9984f);
    ExpectNear(rect.positions[3], End * 0.9984f);
    EXPECT_NE(rect.position, End);
}

TEST_F(ScreenAnimationTest, MoveThatLandsOnTheDurationEndsOnTheEnd) {
    frame = 0.125f;
    StepFrames(1);
    RecordingRect rect;
    screen.MoveRectTransform(rect, Start, End, 0.25f);
    StepFrames(3);
    ASSERT_EQ(rect.positions.size(), 3u);
    EXPECT_EQ(rect.position, End);
}

struct ArrivalCase {
    const char* name;
    Vector2 end;
    Vector2 current;
    bool skipped;
};

class MoveArrivalTest : public ScreenAnimationTest, public ::testing::WithParamInterface<ArrivalCase> {};

// The element's position is rounded to whole numbers (halves to even) and compared with the end.
TEST_P(MoveArrivalTest, SkipsOnlyAnElementThatRoundsOntoTheEnd) {
    const ArrivalCase& c = GetParam();
    RecordingRect rect(c.current);
    screen.MoveRectTransform(rect, Start, c.end, 0.25f);
    if (c.skipped) {
        EXPECT_TRUE(rect.positions.empty()) << "an arrived element is not even set to the start";
        EXPECT_EQ(rect.position, c.current);
    } else {
        ASSERT_FALSE(rect.positions.empty());
        EXPECT_EQ(rect.positions.front(), Start);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, MoveArrivalTest,
    ::testing::Values(ArrivalCase{"AtTheEnd", {100.0f, 200.0f}, {100.0f, 200.0f}, true},
                      ArrivalCase{"FourTenthsPast", {100.0f, 200.0f}, {100.4f, 200.0f}, true},
                      ArrivalCase{"SixTenthsPast", {100.0f, 200.0f}, {100.6f, 200.0f}, false},
                      ArrivalCase{"FourTenthsBelowInY", {100.0f, 200.0f}, {100.0f, 199.6f}, true},
                      ArrivalCase{"OffInYOnly", {100.0f, 200.0f}, {100.0f, 199.4f}, false},
                      ArrivalCase{"HalfRoundsDownToEven", {100.0f, 200.0f}, {100.5f, 200.0f}, true},
                      ArrivalCase{"HalfRoundsUpToEven", {101.0f, 200.0f}, {101.5f, 200.0f}, false},
                      ArrivalCase{"FractionalEndNeverArrives", {100.5f, 200.0f}, {100.5f, 200.0f}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct DurationCase {
    const char* name;
    float duration;
};

class NoDurationTest : public ScreenAnimationTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(NoDurationTest, MoveAndScaleApplyTheStartAndEnd) {
    RecordingRect rect({-300.0f, 0.0f});
    screen.MoveRectTransform(rect, Start, End, GetParam().duration);
    screen.ScaleRectTransform(rect, {0.5f, 0.25f}, {1.0f, 1.0f}, GetParam().duration);
    StepFrames(3);
    EXPECT_EQ(rect.positions, std::vector<Vector2>{Start});
    EXPECT_EQ(rect.scales, std::vector<Vector3>{Vector3(0.5f, 0.25f, 0.0f)});
}

TEST_P(NoDurationTest, FadeSetsNoOpacityButZeroAfterTheDelay) {
    RecordingGroup group;
    screen.FadeInCanvasGroup(group, GetParam().duration, 0.15f);
    StepFrames(1);
    EXPECT_TRUE(group.alphas.empty()) << "still within the delay";
    StepFrames(3);
    EXPECT_EQ(group.alphas, std::vector<float>{0.0f});
}

INSTANTIATE_TEST_SUITE_P(Durations, NoDurationTest,
                         ::testing::Values(DurationCase{"Zero", 0.0f}, DurationCase{"Negative", -1.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct LongFrameCase {
    const char* name;
    float frame; // of a 0.1 s animation
    float share; // of the way from the start to the end the one step leaves
};

class LongFrameTest : public ScreenAnimationTest, public ::testing::WithParamInterface<LongFrameCase> {};

// A frame longer than the whole animation: one step past x = 1, where the curve falls again.
TEST_P(LongFrameTest, EndsAfterOneStepWhereTheCurveHasFallen) {
    frame = GetParam().frame;
    StepFrames(1);
    RecordingRect rect({-300.0f, 0.0f});
    RecordingGroup group;
    screen.MoveRectTransform(rect, Start, End, 0.1f);
    screen.ScaleRectTransform(rect, {0.0f, 0.0f}, {2.0f, 4.0f}, 0.1f);
    screen.FadeInCanvasGroup(group, 0.1f, 0.0f);
    StepFrames(3);
    const float share = GetParam().share;
    ASSERT_EQ(rect.positions.size(), 2u);
    ExpectNear(rect.positions.back(), End * share);
    ASSERT_EQ(rect.scales.size(), 2u);
    EXPECT_NEAR(rect.scales.back().x, 2.0f * share, 1e-5f);
    EXPECT_NEAR(rect.scales.back().y, 4.0f * share, 1e-5f);
    EXPECT_EQ(rect.scales.back().z, 0.0f);
    ASSERT_EQ(group.alphas.size(), 2u);
    EXPECT_NEAR(group.alphas.back(), share, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Frames, LongFrameTest,
                         ::testing::Values(LongFrameCase{"HalfAgainAsLong", 0.15f, 0.9375f},
                                           LongFrameCase{"TwiceAsLong", 0.2f, 0.0f},
                                           LongFrameCase{"ThreeTimesAsLong", 0.3f, 0.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ScreenAnimationTest, ScaleAlwaysWritesADepthOfZero) {
    RecordingRect rect;
    screen.ScaleRectTransform(rect, {0.5f, 0.5f}, {1.0f, 2.0f}, 0.25f);
    StepFrames(4);
    ASSERT_EQ(rect.scales.size(), 4u) << "the start scale and three steps";
    EXPECT_EQ(rect.scales.front(), Vector3(0.5f, 0.5f, 0.0f));
    for (const Vector3& scale : rect.scales) {
        EXPECT_EQ(scale.z, 0.0f);
    }
    EXPECT_NEAR(rect.scales.back().y, 0.5f + 1.5f * 0.9984f, 1e-5f);
}

TEST_F(ScreenAnimationTest, FadeKeepsTheOpacityThroughTheDelayAndNeverShowsZero) {
    RecordingGroup group;
    screen.FadeInCanvasGroup(group, 0.2f, 0.0f);
    EXPECT_TRUE(group.alphas.empty()) << "a zero delay still waits for the next frame";
    EXPECT_EQ(group.alpha, 0.7f);
    StepFrames(1);
    // Zero and the first step (x = 0.5) come in the same frame.
    EXPECT_EQ(group.alphas, (std::vector<float>{0.0f, 0.9375f}));
    StepFrames(3);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(group.alphas.size(), 3u);
}

TEST_F(ScreenAnimationTest, SwitchingTheScreenOffStopsItsAnimationsWhereTheyStand) {
    RecordingRect rect({-300.0f, 0.0f});
    RecordingGroup group;
    screen.MoveRectTransform(rect, Start, End, 1.0f);
    screen.FadeInCanvasGroup(group, 1.0f, 0.05f);
    StepFrames(1);
    screen.OnClose();
    const std::vector<Vector2> moved = rect.positions;
    const std::vector<float> faded = group.alphas;
    StepFrames(5);
    EXPECT_FALSE(screen.Object().ActiveSelf());
    EXPECT_EQ(rect.positions, moved);
    EXPECT_EQ(group.alphas, faded);
}

TEST_F(ScreenAnimationTest, TwoTasksOnOneElementBothRunAndTheLaterStartedWinsTheFrame) {
    RecordingRect rect;
    screen.MoveRectTransform(rect, Start, End, 0.5f);
    screen.MoveRectTransform(rect, {-100.0f, 0.0f}, {0.0f, 0.0f}, 0.5f);
    StepFrames(1);
    // Each frame writes twice: the first task's value, then the second's.
    ASSERT_EQ(rect.positions.size(), 6u);
    // t = 0.2 of 0.5: x = 0.4, e = 0.8704.
    ExpectNear(rect.positions[4], End * 0.8704f);
    ExpectNear(rect.position, {-100.0f * (1.0f - 0.8704f), 0.0f});
}

// The animations drive the UI toolkit's own values: anchored position, scale and opacity.
TEST_F(ScreenAnimationTest, DrivesTheElementsOfAScreensUiTree) {
    Engine::UiTree tree;
    Engine::UiNode node;
    node.name = "Panel";
    const Engine::UiId panel = tree.Add(Engine::UiRoot, node);
    UiTreeRect rect(tree, panel);
    UiTreeGroup group(tree, panel);
    tree[panel].rect.anchoredPosition = {0.0f, -800.0f};
    screen.MoveRectTransform(rect, {0.0f, -500.0f}, {0.0f, 0.0f}, 0.1f);
    screen.ScaleRectTransform(rect, {0.5f, 0.5f}, {1.0f, 1.5f}, 0.1f);
    screen.FadeInCanvasGroup(group, 0.2f, 0.0f);
    EXPECT_EQ(tree[panel].rect.anchoredPosition, Vector2(0.0f, 0.0f));
    EXPECT_EQ(tree[panel].rect.scale, Vector2(1.0f, 1.5f));
    EXPECT_EQ(tree[panel].opacity, 1.0f) << "the fade waits a frame";
    tree[panel].opacity = 0.25f;
    StepFrames(1);
    EXPECT_EQ(tree[panel].opacity, 0.9375f);
}

} // namespace
} // namespace Velmora::Testing
