// The leaderboard screen under a person's mouse and keyboard: under a virtual X display a
// script opens it from the title screen, types a name right after the tap on the field,
// confirms it with Enter, and the board the leaderboard double holds appears with the player's
// row in its rank's colour. The window is 540 x 960, half the reference layout, y counted down
// from the top.
#include "tests/support/DreamloDouble.h"
#include "tests/support/LeaderboardScripts.h"
#include "tests/support/Picture.h"
#include "tests/support/VelmoraRun.h"
#include "tests/support/WindowScript.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

using LeaderboardScreenWindowTest = WindowScriptTest;

TEST_F(LeaderboardScreenWindowTest, ATypedNameJoinsTheBoardAndItsRowShowsInTheRanksColour) {
    DreamloDouble server;
    server.Add("Cleo", 30);
    // Answers that take a while, as on a slow connection: the board is read once the add
    // has been answered, so it holds the new entry.
    server.DelayReads(std::chrono::milliseconds(500));
    const std::filesystem::path settings =
        WriteBoardSettings(folder.Path() / "deployment.json", server.BaseUrl());
    const std::string events =
        Run(TypeBigAlOnTheLeaderboardScript, "--frames 3600 --settings " + Quoted(settings));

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
