// The window as the desktop sees it: the size --window asks for, the game's icon, the
// window class the menu entry's StartupWMClass names, so that the desktop ties the window to
// the entry, closing it, which leaves the daily reminder scheduled, and the next start, which
// opens it where it was closed.
#include "engine/platform/WallClock.h"
#include "tests/support/Picture.h"
#include "tests/support/VelmoraRun.h"
#include "tests/support/WindowScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::HasSubstr;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The value of a key of the menu entry.
std::string DesktopEntryValue(const std::string& key) {
    std::ifstream entry(std::filesystem::path(VELMORA_CONTENT_DIR).parent_path() / "packaging" /
                        "velmora.desktop");
    for (std::string line; std::getline(entry, line);) {
        if (line.starts_with(key + "=")) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

class DesktopWindowTest : public WindowScriptTest {
protected:
    void SetUp() override {
        WindowScriptTest::SetUp();
        if (!IsSkipped() && !OnPath("xprop")) {
            GTEST_SKIP() << "needs xprop (x11-utils, scripts/setup.sh installs it)";
        }
    }
};

TEST_F(DesktopWindowTest, OpensAtTheAskedSizeWithTheGamesIconAndTheEntrysWindowClass) {
    Run(R"sh(
await HOME_VIEW
xdotool getwindowgeometry "$window" >"$folder/geometry.txt"
xprop -id "$window" WM_CLASS >"$folder/class.txt"
xprop -id "$window" _NET_WM_ICON | head -n 1 >"$folder/icon.txt"
quit
)sh",
        "--window 360x640");
    EXPECT_THAT(ReadText(folder.Path() / "geometry.txt"), HasSubstr("Geometry: 360x640"));
    const Picture frame(folder.Path() / "frame.png");
    ASSERT_TRUE(frame.Loaded());
    EXPECT_EQ(frame.Width(), 360);
    EXPECT_EQ(frame.Height(), 640);
    EXPECT_THAT(ReadText(folder.Path() / "icon.txt"), HasSubstr("Icon (64 x 64)"));
    const std::string windowClass = DesktopEntryValue("StartupWMClass");
    ASSERT_FALSE(windowClass.empty());
    EXPECT_THAT(ReadText(folder.Path() / "class.txt"), HasSubstr(", \"" + windowClass + "\""));
}

// A player who simply closes the window is reminded as one who left it in the background:
// one calendar timer a day ahead, at its absolute time.
TEST_F(DesktopWindowTest, ClosingTheWindowSchedulesTheReminderADayAheadOnTheCalendar) {
    StandInsOnPath({"systemd-run", "systemctl"});
    Run(R"sh(
await HOME_VIEW
quit
)sh",
        "--frames 3600");
    const std::vector<std::string> scheduled = Calls("systemd-run.calls");
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_THAT(scheduled[0], HasSubstr("--unit=velmora-reminder"));
    EXPECT_THAT(scheduled[0], HasSubstr("--timer-property=Persistent=true"));
    const std::optional<int64_t> fireAt = CalendarTimeOf(scheduled[0]);
    ASSERT_TRUE(fireAt) << scheduled[0];
    EXPECT_NEAR(static_cast<double>(*fireAt - Engine::SystemWallSeconds()), 86400.0, 120.0);
}

// The first run's window, moved and closed; then the game again, without --window.
constexpr const char* secondStartScript = R"sh(
await HOME_VIEW
xdotool windowmove --sync "$window" 100 50
quit
"$binary" --data-dir "$folder" --frames 100000 >/dev/null 2>>"$folder/errors.txt" &
again=$!
window=$(xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)
xdotool getwindowgeometry "$window" >"$folder/geometry.txt"
kill -TERM "$again"
wait "$again"
)sh";

TEST_F(DesktopWindowTest, TheSecondStartOpensAtTheFirstRunsSizeAndPlace) {
    Run(secondStartScript, "--window 360x640");
    const std::string geometry = ReadText(folder.Path() / "geometry.txt");
    EXPECT_THAT(geometry, HasSubstr("Position: 100,50"));
    EXPECT_THAT(geometry, HasSubstr("Geometry: 360x640"));
}

// A place kept from a screen since gone: the window opens in the middle of the one there is.
TEST_F(DesktopWindowTest, APlaceOffEveryScreenIsIgnored) {
    std::ofstream(folder.Path() / "window.json")
        << R"({"x": 40000, "y": 30000, "width": 360, "height": 640})";
    Run(R"sh(
await HOME_VIEW
xdotool getwindowgeometry "$window" >"$folder/geometry.txt"
quit
)sh",
        "");
    const std::string geometry = ReadText(folder.Path() / "geometry.txt");
    EXPECT_THAT(geometry, HasSubstr("Geometry: 360x640"));
    EXPECT_THAT(geometry, HasSubstr("Position: 460,192")) << "the middle of the 1280 x 1024 screen";
}

// On plain X, with no window manager to put the window back: the second F11 restores its size,
// and the frame is laid out for it again.
TEST_F(DesktopWindowTest, TheSecondF11RestoresTheWindowWithoutAWindowManager) {
    Run(R"sh(
await HOME_VIEW
xdotool mousemove --window "$window" 100 100
xdotool key F11
sleep 0.5
xdotool key F11
sleep 0.5
quit
)sh",
        "--window 360x640");
    const Picture frame(folder.Path() / "frame.png");
    ASSERT_TRUE(frame.Loaded());
    EXPECT_EQ(frame.Width(), 360);
    EXPECT_EQ(frame.Height(), 640);
    const std::string kept = ReadText(folder.Path() / "window.json");
    EXPECT_THAT(kept, HasSubstr(R"("height":640,"width":360)"));
}

// A key held down for most of a second while the ball rolls, as X delivers it to the window
// under the pointer.
std::string HoldKeyScript(const std::string& key) {
    return R"sh(
await Player_Living
xdotool mousemove --window "$window" 180 10
xdotool keydown )sh" +
           key + R"sh(
sleep 0.8
quit
xdotool keyup )sh" +
           key + "\n";
}

struct HeldKey {
    const char* key;
    // Where the held key leaves the background beside the track, and where the track still is,
    // on the 360 x 640 frame.
    int besideX;
    int trackX;
};

class HeldKeyTest : public DesktopWindowTest, public ::testing::WithParamInterface<HeldKey> {};

// The camera follows the ball: steered to one edge, the background shows beyond the track's
// edge on that side, where a ball rolling straight has the track to both sides.
TEST_P(HeldKeyTest, SteersTheBallToThatSide) {
    Run(HoldKeyScript(GetParam().key).c_str(), "--test-level 1 --window 360x640");
    const Picture frame(folder.Path() / "frame.png");
    ASSERT_TRUE(frame.Loaded());
    constexpr int row = 450;
    EXPECT_GT(Difference(frame.At(GetParam().besideX, row), frame.At(GetParam().trackX, row)), 0.1f)
        << "the track on both sides: the ball was not steered";
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeyTest,
                         ::testing::Values(HeldKey{"Right", 340, 60}, HeldKey{"Left", 20, 300},
                                           HeldKey{"d", 340, 60}, HeldKey{"a", 20, 300}),
                         [](const auto& test) { return std::string(test.param.key); });

} // namespace
} // namespace Velmora::Testing
