/*
 * Plays pointer events from a ScriptedPointer through the runtime and checks what game code sees
 * in each frame. A source is queued or given a parsed script, installed both as a system of the
 * runtime and as the backend of Input, and then stepped; a probe's Update notes one reading per
 * frame, which the tests compare as text. A source local to a test has to be removed from the
 * runtime before it goes out of scope.
 */
#include "engine/input/ScriptedPointer.h"

#include "engine/input/Input.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PointerReading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using enum PointerAction;

using Testing::PointerReading;

class ScriptedPointerTest : public Testing::FrameTest {
protected:
    // The reader is spawned before any step, so readings has an entry for every frame from 1 on,
    // including those without events.
    ScriptedPointerTest() {
        Spawn("Reader").On(Testing::Call::Update,
                           [this](Testing::Probe&) { readings.push_back(PointerReading(Frame())); });
    }
    // The body runs before the members are destroyed, so the runtime lets go of pointer while it
    // still exists.
    ~ScriptedPointerTest() override { runtime.RemoveSystem(pointer); }

    void Install(ScriptedPointer& source) {
        runtime.AddSystem(source);
        // Ends the former scope before Input::Use runs. With emplace alone, the new scope would be
        // made while the old one still stood, and the old one would end after it.
        installed.reset();
        installed.emplace(Input::Use(source));
    }

    ScriptedPointer pointer{runtime.GetClock()};
    // Declared after pointer and so destroyed before it: the scope ends while its backend is still
    // there.
    std::optional<BackendSlot<const InputBackend>::Scope> installed;
    std::vector<std::string> readings;
};

// Events of one frame are folded into one reading: both moves of frame 3 give just the last
// position, and the down and up of frame 6 are both reported although the pointer is not held at
// the end.
TEST_F(ScriptedPointerTest, EventsReachTheUpdatesOfTheirFrames) {
    Install(pointer);
    pointer.Queue(2, Down, {100.0f, 200.0f});
    pointer.Queue(3, Move, {150.0f, 200.0f});
    pointer.Queue(3, Move, {160.0f, 200.0f});
    pointer.Queue(4, Up, {160.0f, 210.0f});
    pointer.Queue(6, Down, {10.0f, 10.0f});
    pointer.Queue(6, Up, {20.0f, 10.0f});
    Step(7);
    EXPECT_THAT(readings,
                ElementsAre("1: (0, 0)", "2: down held (100, 200)", "3: held (160, 200)", "4: up (160, 210)",
                            "5: (160, 210)", "6: down up (20, 10)", "7: (20, 10)"));
    EXPECT_EQ(pointer.PendingCount(), 0u);
}

TEST_F(ScriptedPointerTest, FingerDownBeforeInputStartsIsHeldButNeverDown) {
    pointer.Queue(0, Down, {5.0f, 6.0f});
    Install(pointer);
    Step(2);
    pointer.Queue(3, Up, {5.0f, 6.0f});
    Step();
    EXPECT_THAT(readings, ElementsAre("1: held (5, 6)", "2: held (5, 6)", "3: up (5, 6)"));

    // Frames that ran before the source was added are as unwatched as frame 0.
    readings.clear();
    ScriptedPointer late(runtime.GetClock());
    // Three frames have run by now, so the down of frame 2 lies in the past: it sets the held
    // state without being reported as down. The step runs frame 4 and its move, and the event of
    // frame 5 stays pending.
    late.Queue(2, Down, {7.0f, 8.0f});
    late.Queue(4, Move, {9.0f, 8.0f});
    late.Queue(5, Move, {11.0f, 8.0f});
    Install(late);
    Step();
    runtime.RemoveSystem(late);
    EXPECT_THAT(readings, ElementsAre("4: held (9, 8)"));
    EXPECT_EQ(late.PendingCount(), 1u);
}

TEST_F(ScriptedPointerTest, PlaysAScriptOnItsScreenWithLaterQueuedEventsInFrameOrder) {
    ScriptedPointer played(runtime.GetClock(),
                           PointerScript::Parse("screen 720 1280\n2 down 10 10\n4 up 40 10\n", "drag.txt"));
    // Queued after the script was parsed, yet played before the script's up of frame 4: events are
    // ordered by frame, not by when they were added.
    played.Queue(3, Move, {30.0f, 10.0f});
    played.Queue(2, Move, {20.0f, 10.0f}); // after the script's own event of frame 2
    Install(played);
    EXPECT_EQ(Input::ScreenSize(), Vector2(720.0f, 1280.0f));
    Step(4);
    runtime.RemoveSystem(played);
    EXPECT_THAT(readings,
                ElementsAre("1: (0, 0)", "2: down held (20, 10)", "3: held (30, 10)", "4: up (40, 10)"));
}

// A script made for a phone screen played in a resized window lands on the same places.
TEST_F(ScriptedPointerTest, AResizedScreenStretchesTheScriptsPositions) {
    ScriptedPointer played(
        runtime.GetClock(),
        PointerScript::Parse("screen 720 1280\n1 down 360 640\n2 move 720 0\n", "drag.txt"));
    Install(played);
    // Each axis is scaled by itself, x by 1440 / 720 = 2 and y by 960 / 1280 = 0.75, so (360, 640)
    // is read as (720, 480).
    played.Resize({1440.0f, 960.0f});
    Step(2);
    runtime.RemoveSystem(played);
    EXPECT_EQ(Input::ScreenSize(), Vector2(1440.0f, 960.0f));
    EXPECT_THAT(readings, ElementsAre("1: down held (720, 480)", "2: held (1440, 0)"));
}

TEST_F(ScriptedPointerTest, WithoutABackendThePointerIsIdleOnTheDefaultScreen) {
    // Kept as an integer, so that the address can still be compared once the object is gone.
    std::uintptr_t goneAt = 0;
    {
        ScriptedPointer gone(runtime.GetClock(), Vector2(640.0f, 480.0f));
        goneAt = reinterpret_cast<std::uintptr_t>(&gone);
        gone.Queue(1, Down, {1.0f, 2.0f});
        Install(gone);
        Step();
        runtime.RemoveSystem(gone);
        // Leaving the runtime does not uninstall the source as backend: Input still reads its last
        // state and its screen.
        EXPECT_TRUE(Input::PointerHeld());
        EXPECT_EQ(Input::ScreenSize(), Vector2(640.0f, 480.0f));
    }
    // The destroyed backend took itself out.
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(&Input::Current()), goneAt);
    // The finger was still held when its source went, but frame 2 reads an idle pointer at (0, 0)
    // and reports no up.
    Step();
    EXPECT_THAT(readings, ElementsAre("1: down held (1, 2)", "2: (0, 0)"));
    EXPECT_EQ(Input::ScreenSize(), Input::DefaultScreenSize);
}

} // namespace
} // namespace Engine
