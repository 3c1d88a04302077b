/*
 * Checks which changes to the shipped ingame.json the loader accepts and which it refuses, and
 * with what message. Each case changes a few fields of the shipped content and passes the result
 * to LoadIngameSceneData, so the remaining fields stay as the game ships them. The tests of nested
 * records first read accepted values back from the loaded data, then go through a table of changes
 * paired with expected messages. No state passes between the tests, so they can run in any order.
 */
#include "game/scenes/IngameSceneData.h"

#include "tests/support/ChangedContent.h"

namespace Velmora::Testing {
namespace {

// The limits are tried on both sides: 100 pieces ahead load and 101 do not. Rows and columns are
// bounded by their product, so 40 x 5 = 200 bricks pass while 41 x 5 = 205 are refused.
TEST(IngameSceneDataTest, CountsAreRefusedBelowZeroAndAboveTheirBounds) {
    // The largest 32-bit counts multiply to 4611686014132420609, which the message must show
    // exactly: a product taken in 32 bits would overflow and could slip under the bound of 200.
    ExpectLoadsOrRefuses(
        "ingame.json",
        {
            {{{"initialPlatformAmount", PiecesAheadBound.most}}, ""},
            {{{"initialPlatformAmount", PiecesAheadBound.most + 1}},
             "ingame.json: initialPlatformAmount: 101 is above the bound of 100 pieces laid ahead"},
            {{{"brickRows", 40}, {"brickColumns", 5}}, ""},
            {{{"brickRows", 41}, {"brickColumns", 5}},
             "ingame.json: brickRows: 41 rows of 5 bricks make 205, above the bound of 200 bricks per wall"},
            {{{"brickRows", 2147483647}, {"brickColumns", 2147483647}},
             "make 4611686014132420609, above the bound"},
            {{{"confettiBursts", 0}}, ""},
            {{{"confettiBursts", -1}}, "ingame.json: confettiBursts: must not be negative, got -1"},
            {{{"confettiBursts", ConfettiBurstsBound.most + 1}},
             "ingame.json: confettiBursts: 21 is above the bound of 20 confetti bursts"},
        },
        LoadIngameSceneData);
}

// Zero means different things by field: a lastLevel of 0 turns the hint off and a swayWidth of 0
// keeps it still, but swaySeconds is a duration that must stay above 0.
TEST(IngameSceneDataTest, TheSwipeHintIsReadAndRefusedWhereItCouldNotShow) {
    const IngameSceneData data = LoadShippedChanged(
        "ingame.json",
        {{"swipeHint", {{"lastLevel", 3}, {"swayWidth", 90}, {"swaySeconds", 2}, {"fadeSeconds", 0}}}},
        LoadIngameSceneData);
    EXPECT_EQ(data.swipeHint.lastLevel, 3);
    EXPECT_EQ(data.swipeHint.swayWidth, 90.0f);
    EXPECT_EQ(data.swipeHint.swaySeconds, 2.0f);
    EXPECT_EQ(data.swipeHint.fadeSeconds, 0.0f);
    // The last row misnames a field inside the record: the refusal must give its full path,
    // swipeHint.levels.
    ExpectLoadsOrRefuses(
        "ingame.json",
        {
            {{{"swipeHint", {{"lastLevel", 0}}}}, ""},
            {{{"swipeHint", {{"lastLevel", -1}}}}, "ingame.json: swipeHint.lastLevel: must be 0 (no hint)"},
            {{{"swipeHint", {{"swaySeconds", 0}}}},
             "ingame.json: swipeHint.swaySeconds: must be greater than 0"},
            {{{"swipeHint", {{"swayWidth", -5}}}}, "ingame.json: swipeHint.swayWidth: must be 0 (no sway)"},
            {{{"swipeHint", {{"fadeSeconds", -1}}}}, "ingame.json: swipeHint.fadeSeconds: must be 0"},
            {{{"swipeHint", {{"levels", 2}}}}, "swipeHint.levels"},
        },
        LoadIngameSceneData);
}

TEST(IngameSceneDataTest, TheKeySteeringIsReadAndRefusedWhereItCouldNotSteer) {
    const IngameSceneData data =
        LoadShippedChanged("ingame.json", {{"keySteering", {{"crossingSeconds", 0.8}, {"stickDeadZone", 0}}}},
                           LoadIngameSceneData);
    // Exact comparison works here because 0.8 from the JSON, narrowed to float, is the same value
    // as the literal 0.8f.
    EXPECT_EQ(data.keySteering.crossingSeconds, 0.8f);
    EXPECT_EQ(data.keySteering.stickDeadZone, 0.0f);
    // The dead zone's range includes 0 but not 1, since a stick pushed fully to 1 would never get
    // beyond a dead zone that large.
    ExpectLoadsOrRefuses("ingame.json",
                         {
                             {{{"keySteering", {{"crossingSeconds", 0}}}},
                              "ingame.json: keySteering.crossingSeconds: must be greater than 0"},
                             {{{"keySteering", {{"stickDeadZone", 1}}}},
                              "ingame.json: keySteering.stickDeadZone: must be at least 0 and less than 1"},
                             {{{"keySteering", {{"stickDeadZone", -0.1}}}}, "keySteering.stickDeadZone"},
                         },
                         LoadIngameSceneData);
}

TEST(IngameSceneDataTest, TheVibrationIsReadAndRefusedWhereItIsNoShortBuzz) {
    // 0 and 1000 are the two ends of the allowed range, both included; the table below steps just
    // outside them with -1 and 1001.
    const IngameSceneData data = LoadShippedChanged(
        "ingame.json", {{"vibration", {{"burstMilliseconds", 0}, {"wallSmashMilliseconds", 1000}}}},
        LoadIngameSceneData);
    EXPECT_EQ(data.vibration.burstMilliseconds, 0);
    EXPECT_EQ(data.vibration.wallSmashMilliseconds, 1000);
    // Durations are whole milliseconds, so 2.5 is refused rather than cut to 2.
    ExpectLoadsOrRefuses(
        "ingame.json",
        {
            {{{"vibration", {{"burstMilliseconds", -1}}}},
             "ingame.json: vibration.burstMilliseconds: must be 0 (no buzz) or more milliseconds"},
            {{{"vibration", {{"wallSmashMilliseconds", 1001}}}},
             "ingame.json: vibration.wallSmashMilliseconds: 1001 is above the bound of 1000 milliseconds"},
            {{{"vibration", {{"burstMilliseconds", 2.5}}}}, "vibration.burstMilliseconds"},
        },
        LoadIngameSceneData);
}

// A restitution of 1.5 would send a brick hitting at speed 2 back at 3, gaining speed with each
// bounce. A restSpeed of 0 is refused too, while a restSeconds of 0 is valid.
TEST(IngameSceneDataTest, TheBrickFlightIsReadAndRefusedWhereBricksCouldNotSettle) {
    const IngameSceneData data = LoadShippedChanged(
        "ingame.json", {{"brickFlight", {{"restitution", 0.5}, {"restSeconds", 0}}}}, LoadIngameSceneData);
    EXPECT_EQ(data.brickFlight.restitution, 0.5f);
    EXPECT_EQ(data.brickFlight.restSeconds, 0.0f);
    ExpectLoadsOrRefuses(
        "ingame.json",
        {
            {{{"brickFlight", {{"restitution", 1.5}}}},
             "ingame.json: brickFlight.restitution: must be from 0"},
            {{{"brickFlight", {{"friction", -0.1}}}},
             "ingame.json: brickFlight.friction: must be 0 (ice) or more"},
            {{{"brickFlight", {{"spinShare", 2}}}}, "ingame.json: brickFlight.spinShare: must be from 0"},
            {{{"brickFlight", {{"damping", -1}}}}, "ingame.json: brickFlight.damping: must be 0 or more"},
            {{{"brickFlight", {{"restSpeed", 0}}}},
             "ingame.json: brickFlight.restSpeed: must be greater than 0"},
            {{{"brickFlight", {{"restSeconds", -1}}}}, "ingame.json: brickFlight.restSeconds: must be 0"},
        },
        LoadIngameSceneData);
}

} // namespace
} // namespace Velmora::Testing
