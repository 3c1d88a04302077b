#include "game/scenes/IngameSceneData.h"

#include "engine/content/ContentError.h"
#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace Velmora::Testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

const std::filesystem::path shipped = std::filesystem::path(VELMORA_CONTENT_DIR) / "ingame.json";

// Loads the shipped file with some fields changed.
IngameSceneData LoadChanged(const json& changes) {
    json data = json::parse(std::ifstream(shipped));
    data.update(changes);
    const IngameTempDir folder;
    const std::filesystem::path file = folder.Path() / "ingame.json";
    std::ofstream(file) << data.dump(2);
    return LoadIngameSceneData(file);
}

TEST(IngameSceneDataTest, CountsAreRefusedBelowZeroAndAboveTheirBounds) {
    struct Case {
        json changes;
        const char* message; // empty: it loads
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changes.dump());
        if (std::string(c.message).empty()) {
            EXPECT_NO_THROW(LoadChanged(c.changes));
        } else {
            EXPECT_THAT([&] { LoadChanged(c.changes); },
                        ThrowsMessage<Engine::ContentError>(HasSubstr(c.message)));
        }
    }
}

} // namespace
} // namespace Velmora::Testing
