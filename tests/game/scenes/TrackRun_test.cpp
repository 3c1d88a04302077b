// A whole level of the game's own content and "Ingame" scene, rolled through by a stand-in
// for the player's controls.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/PoolManager.h"
#include "game/player/PlayerController.h"
#include "game/player/ScaleDownEffectController.h"
#include "game/player/ScaleUpEffectController.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TrackFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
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

class TrackRunTest : public ShippedGameTest, public ::testing::WithParamInterface<int32_t> {
protected:
    static constexpr float StandInSpeed = 30.0f;

    // Builds the level and sets the stand-in rolling the ball straight on, whatever it
    // touches, with the controls off. Returns the track the builder will lay.
    std::vector<Piece> StartStandInRun(int32_t level) {
        StartLevel(level);
        const auto built = Events("level_built");
        EXPECT_EQ(built.size(), 1u);
        if (built.empty()) {
            return {};
        }
        planSize = static_cast<int32_t>(built[0]["plan"].size());
        walls = built[0]["walls"];
        PlayerController& player = *PlayerController::Instance();
        player.SetEnabled(false);
        player.Object().AddComponent<ForwardMover>(StandInSpeed);
        return Track(planSize,
                     IngameManager::Instance()->CurrentLevelConfigs()->PlatformAmountToChangeColors(), walls,
                     Content().Ingame().playerStart.z + 5.0f, PoolManager::Instance()->GetPlatformSize().z);
    }

    // Runs frames until the ball is 30 past the end of the track, calling eachFrame after each.
    template <class EachFrame>
    void RollPast(const std::vector<Piece>& track, EachFrame eachFrame) {
        const Engine::GameObject& ball = PlayerController::Instance()->Object();
        const float end = track.back().z + 30.0f;
        for (int frame = 0; ball.Position().z < end; ++frame) {
            ASSERT_LT(frame, 40 * 120) << "stuck at z " << ball.Position().z;
            runtime.Step(FrameSeconds);
            eachFrame();
        }
    }

    int32_t planSize = 0;
    int32_t walls = 0;
};

TEST_P(TrackRunTest, LaysTheWholeLevelInTurnAndRecyclesItBehindTheBall) {
    const std::vector<Piece> track = StartStandInRun(GetParam());
    ASSERT_FALSE(track.empty());
    RollPast(track, [] {});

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

// The track the camera sees: every piece, ball and obstacle switched on while the ball rolls
// comes into being beyond the fog's end, where it is drawn in the background's colour, so
// nothing pops into view; and the camera has the ball in the lower third of the screen.
TEST_P(TrackRunTest, PiecesAppearOnlyBeyondTheFogAndTheBallSitsLow) {
    const std::vector<Piece> track = StartStandInRun(GetParam());
    ASSERT_FALSE(track.empty());
    const float fogEnd = Content().Ingame().fogRange.y;
    Engine::Camera& camera = *Engine::Camera::Main();
    const Engine::GameObject& ballMesh = *PlayerController::Instance()->Object().FindChild("Mesh");

    // What is drawn of the level's pieces: everything but the ball and its effects, which
    // show up next to it on purpose.
    std::set<const Engine::MeshRenderer*> shown;
    std::vector<Engine::MeshRenderer*> renderers;
    const auto drawnPieces = [&] {
        std::set<const Engine::MeshRenderer*> now;
        for (const auto& root : runtime.Scenes().Active().RootObjects()) {
            if (root->GetComponent<PlayerController>() != nullptr ||
                root->GetComponent<ScaleUpEffectController>() != nullptr ||
                root->GetComponent<ScaleDownEffectController>() != nullptr) {
                continue;
            }
            root->GetComponentsInChildren(renderers);
            for (const Engine::MeshRenderer* renderer : renderers) {
                if (renderer->Enabled() && renderer->GetMaterial() != nullptr &&
                    renderer->GetMaterial()->Shader() != "Gradient") {
                    now.insert(renderer);
                }
            }
        }
        return now;
    };
    shown = drawnPieces();
    // The camera's follow keeps this placement relative to the ball.
    const Engine::Vector2 screen = Engine::Input::ScreenSize();
    const float ballHeight = camera.WorldToScreenPoint(ballMesh.Position(), screen).y / screen.y;
    EXPECT_GT(ballHeight, 0.2f);
    EXPECT_LT(ballHeight, 0.4f);
    float nearestAppearance = std::numeric_limits<float>::max();
    const Engine::Vector3 cameraOffset =
        camera.Object().Position() - PlayerController::Instance()->Object().Position();
    RollPast(track, [&] {
        const Engine::Vector3 eye = camera.Object().Position();
        std::set<const Engine::MeshRenderer*> now = drawnPieces();
        for (const Engine::MeshRenderer* renderer : now) {
            if (!shown.contains(renderer)) {
                const Engine::Bounds bounds = renderer->WorldBounds();
                const Engine::Vector3 nearest = glm::clamp(eye, bounds.Min(), bounds.Max());
                nearestAppearance = std::min(nearestAppearance, glm::distance(eye, nearest));
            }
        }
        shown = std::move(now);
        // The camera's follow is off with the controls: keep it where the follow aims, which
        // is nearer the pieces ahead than the lagging follow itself.
        camera.Object().SetPosition(PlayerController::Instance()->Object().Position() + cameraOffset);
    });
    EXPECT_GE(nearestAppearance, fogEnd);
}

// Level 1 lays one difficulty, five tiles a colour; level 25 mixes four, four a colour, and
// has the longest row of walls.
INSTANTIATE_TEST_SUITE_P(Levels, TrackRunTest, ::testing::Values(1, 25),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

} // namespace
} // namespace Velmora::Testing
