// The velmora binary started for a window where there is no display.
#include "tests/support/IngameTempDir.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Velmora::Testing {
namespace {

using ::testing::HasSubstr;

// SDL, finding no display, falls back to a driver that draws into memory: the game must not
// take that for a window and run unseen.
TEST(NoDisplayTest, AWindowedRunSaysSoAndPointsToHeadless) {
    const IngameTempDir dataDir;
    const VelmoraRun run = RunVelmoraForErrors("--frames 1 --data-dir " + Quoted(dataDir.Path()),
                                               "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("cannot open the game window: there is no display"));
    EXPECT_THAT(run.output, HasSubstr("--headless"));
}

} // namespace
} // namespace Velmora::Testing
