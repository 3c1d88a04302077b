/*
 * Feeds pointer events to a PointerState frame by frame and checks the edges (down, up), the held
 * state and the position it reports. Each frame opens with BeginFrame, then takes its events, and
 * is read only after the last of them. Events given to ApplyUnseen change the held state and
 * position without raising an edge, while Apply raises edges as well.
 */
#include "engine/input/PointerState.h"

#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

struct Seen {
    bool down;
    bool held;
    bool up;
    friend bool operator==(const Seen&, const Seen&) = default;
    // The closing "|" keeps a frame with nothing set visible in a failure message.
    friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
        return out << (s.down ? "down " : "") << (s.held ? "held " : "") << (s.up ? "up" : "") << "|";
    }
};

struct FrameOfEvents {
    std::vector<PointerAction> unseen; // from before the frames being watched
    std::vector<PointerAction> events;
};

struct Case {
    std::string name;
    std::vector<FrameOfEvents> frames;
    std::vector<Seen> expected;

    // GoogleTest finds this through the argument's type; without it a failing case would be shown
    // as raw bytes.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

using enum PointerAction;
constexpr Seen none{false, false, false};
constexpr Seen pressed{true, true, false};
constexpr Seen held{false, true, false};
constexpr Seen released{false, false, true};

class PointerStateFrames : public ::testing::TestWithParam<Case> {};

TEST_P(PointerStateFrames, ReportsEdgesOfEachFrame) {
    const Case& c = GetParam();
    PointerState pointer;
    std::vector<Seen> seen;
    for (const FrameOfEvents& frame : c.frames) {
        // Drops the edges of the frame before: without this PressHoldRelease would still report
        // down in its second frame.
        pointer.BeginFrame();
        for (const PointerAction action : frame.unseen) {
            pointer.ApplyUnseen({action, {1.0f, 2.0f}});
        }
        for (const PointerAction action : frame.events) {
            pointer.Apply({action, {3.0f, 4.0f}});
        }
        seen.push_back({pointer.Down(), pointer.Held(), pointer.Up()});
    }
    EXPECT_EQ(seen, c.expected);
}

// Edges add up over a frame, while held is the state after its last event. Down, Move, Up in one
// frame gives down and up but not held; Up, Down on a held pointer gives all three. An edge needs
// a change of state, so a second Down or a lone Up raises none.
INSTANTIATE_TEST_SUITE_P(
    PointerState, PointerStateFrames,
    ::testing::Values(
        Case{"PressHoldRelease",
             {{{}, {Down}}, {{}, {}}, {{}, {Move}}, {{}, {Up}}, {{}, {}}},
             {pressed, held, held, released, none}},
        Case{"PressAndReleaseInOneFrame", {{{}, {Down, Move, Up}}, {{}, {}}}, {{true, false, true}, none}},
        Case{"ReleaseAndPressAgainInOneFrame",
             {{{}, {Down}}, {{}, {Up, Down}}, {{}, {}}},
             {pressed, {true, true, true}, held}},
        Case{"AlreadyDownWhenWatchingStarts", {{{Down}, {}}, {{}, {}}, {{}, {Up}}}, {held, held, released}},
        Case{"AlreadyDownAndLiftedBeforeWatchingStarts", {{{Down, Up}, {}}}, {none}},
        Case{"SecondPressWhileHeldIsNoNewDown", {{{}, {Down}}, {{}, {Down}}}, {pressed, held}},
        Case{"ReleaseWithoutPressIsNoUp", {{{}, {Up}}, {{}, {Move}}}, {none, none}}),
    Testing::CaseName{});

TEST(PointerState, PositionFollowsEveryEventAlsoWithoutPress) {
    PointerState pointer;
    EXPECT_EQ(pointer.Position(), Vector2(0.0f, 0.0f));
    pointer.Apply({Move, {10.0f, 20.0f}});
    EXPECT_EQ(pointer.Position(), Vector2(10.0f, 20.0f));
    pointer.Apply({Down, {30.0f, 40.0f}});
    pointer.Apply({Up, {50.0f, 60.0f}});
    // A new frame clears edges but must leave the position where the last event put it.
    pointer.BeginFrame();
    EXPECT_EQ(pointer.Position(), Vector2(50.0f, 60.0f));
    pointer.ApplyUnseen({Move, {70.0f, 80.0f}});
    EXPECT_EQ(pointer.Position(), Vector2(70.0f, 80.0f));
}

} // namespace
} // namespace Engine
