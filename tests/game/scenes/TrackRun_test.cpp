// A whole level of the game's own content and "Ingame" scene, rolled through by a stand-in
// for the player's controls.
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/PoolManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/TrackFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::Contains;

struct Piece {
    std::string kind;
    float z = 0.0f;
    friend bool operator==(const Piece&, const Piece&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Piece& piece) {
        return os << piece.kind << "@" << piece.z;
    }
};

// The track the level builder lays for N tiles, P a colour, W walls, from the first slot on.
std::vector<Piece> Track(int32_t tiles, int32_t perColor, int32_t walls, float firstZ, float step) {
    std::vector<Piece> track;
    float z = firstZ;
    const auto lay = [&](const char* kind) {
        track.push_back({kind, z});
        z += step;
    };
    for (int32_t tile = 0; tile < tiles || track.empty(); ++tile) {
        if (tile % perColor == 0) {
            lay("strip");
        }
        if (tile < tiles) {
            lay("tile");
        }
    }
    for (int32_t wall = 0; wall < walls; ++wall) {
        lay("wall");
    }
    track.push_back({"finish", z - step * 0.5f});
    return track;
}

class TrackRunTest : public ::testing::TestWithParam<int32_t> {
protected:
    static constexpr float FrameSeconds = 1.0f / 40.0f;
    static constexpr float StandInSpeed = 30.0f;

    static void SetUpTestSuite() { content = GameContent::Load(VELMORA_CONTENT_DIR); }
    static void TearDownTestSuite() { content.reset(); }

    TrackRunTest() : prefs(dataDir.Path() / "settings.json") {
        Engine::PlayerPrefs::Use(&prefs);
        Engine::EventLog::SetSink(&events, &runtime.GetClock());
    }
    ~TrackRunTest() override {
        Engine::EventLog::SetSink(nullptr, nullptr);
        Engine::PlayerPrefs::Use(nullptr);
    }

    std::vector<nlohmann::json> Events(std::string_view name) const {
        return ParseEvents(events.str(), name);
    }

    static inline std::unique_ptr<GameContent> content;
    IngameTempDir dataDir;
    Engine::PreferenceStore prefs;
    std::ostringstream events;
    Engine::Runtime runtime;
    InstalledPhysics physics{runtime};
};

TEST_P(TrackRunTest, LaysTheWholeLevelInTurnAndRecyclesItBehindTheBall) {
    const int32_t level = GetParam();
    Engine::Random::InitState(static_cast<uint32_t>(level));
    runtime.GetClock().SetTickCountSource([level] { return int64_t{level}; });
    RegisterScenes(runtime.Scenes(), *content, SceneOptions{level});
    runtime.Scenes().LoadScene("Ingame");
    runtime.Step(FrameSeconds); // the level is built and the ball takes its starting size
    const auto built = Events("level_built");
    ASSERT_EQ(built.size(), 1u);
    const auto planSize = static_cast<int32_t>(built[0]["plan"].size());
    const int32_t walls = built[0]["walls"];
    const std::vector<Piece> track =
        Track(planSize, IngameManager::Instance()->CurrentLevelConfigs()->PlatformAmountToChangeColors(),
              walls, content->Ingame().playerStart.z + 5.0f, PoolManager::Instance()->GetPlatformSize().z);

    // The stand-in rolls the ball straight on, whatever it touches; the controls stay off.
    PlayerController& player = *PlayerController::Instance();
    player.SetEnabled(false);
    Engine::GameObject& ball = player.Object();
    ball.AddComponent<ForwardMover>(StandInSpeed);
    const float end = track.back().z + 30.0f;
    for (int frame = 0; ball.Position().z < end; ++frame) {
        ASSERT_LT(frame, 40 * 120) << "stuck at z " << ball.Position().z;
        runtime.Step(FrameSeconds);
    }

    std::vector<Piece> placed;
    for (const nlohmann::json& event : Events("piece_placed")) {
        placed.push_back({event["kind"], event["z"].get<float>()});
    }
    EXPECT_EQ(placed, track);
    EXPECT_EQ(std::count_if(placed.begin(), placed.end(), [](const Piece& p) { return p.kind == "tile"; }),
              planSize);

    // Everything before the walls has made way; walls are laid once and stay, only the first
    // with its trigger on.
    const PoolManager& pool = *PoolManager::Instance();
    for (const auto& tile : pool.Platforms()) {
        EXPECT_FALSE(tile->Object().ActiveSelf());
    }
    for (const auto& strip : pool.ColorPlatforms()) {
        EXPECT_FALSE(strip->Object().ActiveSelf());
    }
    ASSERT_EQ(pool.Walls().size(), static_cast<size_t>(walls));
    for (size_t i = 0; i < pool.Walls().size(); ++i) {
        EXPECT_TRUE(pool.Walls()[i]->Object().ActiveSelf());
        EXPECT_EQ(pool.Walls()[i]->FirstWallTrans()->ActiveSelf(), i == 0) << "wall " << i;
    }
    // The game's own pieces find the game's own ball: the first strip recolours it, and the
    // first ball in its way grows or shrinks it with an effect.
    EXPECT_THAT(SoundClips(Events("sound")), Contains("player_changed_color"));
    EXPECT_FALSE(Events("effect").empty());
}

// Level 1 lays one difficulty, five tiles a colour; level 25 mixes four, four a colour, and
// has the longest row of walls.
INSTANTIATE_TEST_SUITE_P(Levels, TrackRunTest, ::testing::Values(1, 25),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

} // namespace
} // namespace Velmora::Testing
