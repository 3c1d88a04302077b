// The leaderboard screen under a person's mouse and keyboard: under a virtual X display a
// script opens it from the title screen, types a name, confirms it, and the board the
// leaderboard double holds appears with the player's row in its rank's colour. The window is
// 540 x 960, half the reference layout, y counted down from the top.
#include "tests/support/DreamloDouble.h"
#include "tests/support/IngameFixture.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/Picture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

// The title screen's leaderboard button (layout centre 965, 335), then the name field
// (540, 970) and the confirm button (540, 730) of the name panel.
constexpr const char* typeNameScript = R"(#!/bin/sh
binary="$1"; folder="$2"; shift 2
"$binary" --events --seed 7 --frames 700 --screenshot "$folder/frame.png" --data-dir "$folder/data" "$@" \
    >"$folder/events.txt" 2>"$folder/errors.txt" &
game=$!
window=$(xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)
await() {
    until grep -q -- "$1" "$folder/events.txt"; do
        kill -0 "$game" 2>/dev/null || { echo "the game ended before $1"; cat "$folder/errors.txt"; exit 3; }
        sleep 0.05
    done
}
click() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
await HOME_VIEW
sleep 1.5
click 482 793
await LEADERBOARD_VIEW
sleep 1
click 270 475
xdotool type --delay 60 'Big Al'
# A press that comes in the frame of the last key would take the focus before the key lands.
sleep 0.5
click 270 595
await '"event":"leaderboard_board"'
wait "$game"
)";

TEST(LeaderboardScreenWindowTest, ATypedNameJoinsTheBoardAndItsRowShowsInTheRanksColour) {
    if (!OnPath("xvfb-run") || !OnPath("xdotool")) {
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup.sh installs them)";
    }
    const ScopedEnvironment video{"SDL_VIDEODRIVER", "x11"};
    const ScopedEnvironment audio{"SDL_AUDIODRIVER", "dummy"};
    const ScopedEnvironment sanitizer{"ASAN_OPTIONS", "detect_leaks=0"};
    DreamloDouble server;
    server.Add("Cleo", 30);
    const IngameTempDir folder;
    const std::filesystem::path settings = folder.Path() / "settings.json";
    std::ofstream(settings) << R"({"leaderboard": {"base_url": ")" << server.BaseUrl()
                            << R"(", "write_code": ")" << DreamloDouble::WriteCode << R"(", "read_code": ")"
                            << DreamloDouble::ReadCode << R"("}})";
    const std::filesystem::path script = folder.Path() / "type.sh";
    std::ofstream(script) << typeNameScript;
    const VelmoraRun run =
        RunOnVirtualDisplay(script, Quoted(folder.Path()) + " --settings " + Quoted(settings));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream eventsFile(folder.Path() / "events.txt");
    const std::string events(std::istreambuf_iterator<char>(eventsFile), {});

    // A fresh install stores level 1 at the title screen: the new name goes with it.
    EXPECT_THAT(server.Entries(), ElementsAre(Pair("Big Al", 1), Pair("Cleo", 30)));
    EXPECT_THAT(events, HasSubstr(R"("key":"VELMORA_SAVED_USERNAME","saved":true,"value":"Big Al")"));
    EXPECT_THAT(events, Not(HasSubstr(DreamloDouble::WriteCode)));

    // The second row (layout 70 … 1010 across, 1096 … 1206 up) carries yellow text.
    const Picture picture(folder.Path() / "frame.png");
    ASSERT_TRUE(picture.Loaded());
    int yellow = 0;
    for (int row = 960 - 603; row <= 960 - 548; ++row) {
        for (int x = 35; x < 505; ++x) {
            const Rgb pixel = picture.At(x, row);
            yellow += pixel.r > 0.8f && pixel.g > 0.7f && pixel.b < 0.35f ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 100) << "no yellow text where the player's row shows";
}

} // namespace
} // namespace Velmora::Testing
