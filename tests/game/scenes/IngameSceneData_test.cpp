/*
 * Feeds LoadIngameSceneData an ingame.json with changed count fields and checks that it loads at
 * each bound and is refused past it.
 */
#include "game/scenes/IngameSceneData.h"

#include "tests/support/ChangedContent.h"

namespace Velmora::Testing {
namespace {

TEST(IngameSceneDataTest, CountsAreRefusedBelowZeroAndAboveTheirBounds) {
    // An empty message marks a file that must load. Bricks are bounded by their product: 40 rows
    // of 5 make 200 and pass, 41 make 205 and fail. The largest int squared needs 64 bits, so the
    // product must be formed in a wider type before it is compared.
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

} // namespace
} // namespace Velmora::Testing
