// One frame of the "Ingame" scene in steady state: the real content, a level far longer than
// any run, and every piece of its track in play around a player that rolls on and on.
#include "bench/AllocationCounter.h"
#include "bench/PhysicsRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/PoolManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Velmora::Bench {
namespace {

namespace fs = std::filesystem;

constexpr float frameSeconds = 1.0f / 60.0f;
// Forward speed of the stand-in player, that of the hardest levels: half a unit a frame.
constexpr float runSpeed = 30.0f;
// Tiles of each difficulty of the long level: 120 000 tiles, some three million units of
// track, far more than warm-up and run cover.
constexpr int32_t longLevelTiles = 40000;
// The stand-in's ball rides this far above the track, clear of the balls (whose tops are 1
// above it): a touch would grow or shrink it, and at the minimum burst it, which no steady
// state survives. The colour strips, which watch up to 5 above the track, still see it.
constexpr float rideHeight = 2.0f;
// The same draws and the same track shuffle on every run.
constexpr uint32_t randomSeed = 7;
constexpr int64_t shuffleTicks = 7;
// The warm-up: 25 000 pieces of track at ten times the speed, then ten seconds at runSpeed.
constexpr float warmUpDistance = 500000.0f;
constexpr float warmUpSpeed = 10.0f * runSpeed;
constexpr int settleFrames = 600;

// A fresh folder under the system's temporary folder, removed with its files when it goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder from " + pattern);
        }
        path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }

    const fs::path& Path() const { return path; }

private:
    fs::path path;
};

struct LongLevel {
    std::unique_ptr<GameContent> content;
    int32_t level = 0; // a level number the stretched record serves
};

// The shipped content, loaded from a copy whose last level record (the hardest tile mix,
// serving every level from its minLevel on) has longLevelTiles tiles of each difficulty.
LongLevel LoadLongLevel() {
    const fs::path shipped = VELMORA_CONTENT_DIR;
    std::ifstream levelsFile(shipped / "levels.json");
    nlohmann::json levels = nlohmann::json::parse(levelsFile);
    nlohmann::json& hardest = levels.at("levels").back();
    for (nlohmann::json& platform : hardest.at("platforms")) {
        platform["minPlatformAmount"] = longLevelTiles;
        platform["maxPlatformAmount"] = longLevelTiles;
    }
    const TempFolder folder;
    fs::copy(shipped, folder.Path(), fs::copy_options::recursive);
    std::ofstream(folder.Path() / "levels.json") << levels.dump(2);
    return {GameContent::Load(folder.Path()), hardest.at("minLevel").get<int32_t>()};
}

// Rolls the player's object forward at a constant speed, standing in for the player's own
// controls, which are not built yet.
class StandInRunner final : public Engine::Behaviour<StandInRunner> {
public:
    explicit StandInRunner(float unitsPerSecond) : speed(unitsPerSecond) {}

    void SetSpeed(float unitsPerSecond) { speed = unitsPerSecond; }

protected:
    void Update() override {
        Engine::GameObject& player = Object();
        player.SetPosition(player.Position() + Engine::Vec3::Forward * (speed * Time().DeltaTime()));
    }

private:
    float speed;
};

struct PoolSizes {
    size_t tiles = 0, strips = 0, builderBalls = 0, destroyerBalls = 0, walls = 0;

    explicit PoolSizes(const PoolManager& pool)
        : tiles(pool.Platforms().size()), strips(pool.ColorPlatforms().size()),
          builderBalls(pool.BuilderBalls().size()), destroyerBalls(pool.DestroyerBalls().size()),
          walls(pool.Walls().size()) {}
    size_t Total() const { return tiles + strips + builderBalls + destroyerBalls + walls; }
};

// Every piece of the pools that is switched on.
size_t PiecesInPlay(const PoolManager& pool) {
    size_t inPlay = 0;
    const auto count = [&inPlay](const auto& pieces) {
        for (const auto& piece : pieces) {
            inPlay += piece && piece->Object().ActiveInHierarchy() ? 1 : 0;
        }
    };
    count(pool.Platforms());
    count(pool.ColorPlatforms());
    count(pool.BuilderBalls());
    count(pool.DestroyerBalls());
    count(pool.Walls());
    return inPlay;
}

// A pool settles at the most pieces of its kind that were ever in use at once, and for a tile
// template (picked at random for every tile) that record comes only with a rare run of the
// same pick, so the warm-up lays a long stretch of track at speed before it slows down to
// the measured pace. Returns the frames run.
int64_t WarmUp(Engine::Runtime& runtime, StandInRunner& runner) {
    const Engine::GameObject& player = runner.Object();
    const float start = player.Position().z;
    int64_t frames = 0;
    runner.SetSpeed(warmUpSpeed);
    while (player.Position().z - start < warmUpDistance) {
        runtime.Step(frameSeconds);
        ++frames;
    }
    runner.SetSpeed(runSpeed);
    for (int i = 0; i < settleFrames; ++i) {
        runtime.Step(frameSeconds);
    }
    return frames + settleFrames;
}

void BM_TrackFrame(benchmark::State& state) {
    LongLevel longLevel;
    try {
        longLevel = LoadLongLevel();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    Engine::Random::InitState(randomSeed);
    PhysicsRuntime engine;
    Engine::Runtime& runtime = engine.runtime;
    runtime.GetClock().SetTickCountSource([] { return shuffleTicks; });
    RegisterScenes(runtime.Scenes(), *longLevel.content, SceneOptions{longLevel.level});
    runtime.Scenes().LoadScene("Ingame");
    // The first frame builds the level and lays the first pieces ahead of the player's start.
    runtime.Step(frameSeconds);

    PlayerController* player = PlayerController::Instance();
    const IngameManager* flow = IngameManager::Instance();
    const PoolManager* pool = PoolManager::Instance();
    if (player == nullptr || flow == nullptr || pool == nullptr) {
        state.SkipWithError("the Ingame scene has no player, pool or game flow");
        return;
    }
    Engine::GameObject& playerObject = player->Object();
    playerObject.SetPosition(playerObject.Position() + Engine::Vec3::Up * rideHeight);
    auto& runner = playerObject.AddComponent<StandInRunner>(runSpeed);
    const float playerSize = player->MeshScale();
    const int64_t warmUpFrames = WarmUp(runtime, runner);
    const PoolSizes warm(*pool);

    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        runtime.Step(frameSeconds);
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;

    if (flow->IngameState() != IngameState::Ingame_Playing || playerObject.Position().z >= flow->FinishZ()) {
        state.SkipWithError("the level ended during the run: it needs more tiles");
        return;
    }
    if (player->MeshScale() != playerSize) {
        state.SkipWithError("the stand-in touched a ball: the run was not the steady state");
        return;
    }
    const PoolSizes after(*pool);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["pieces_in_play"] = static_cast<double>(PiecesInPlay(*pool));
    state.counters["warmup_frames"] = static_cast<double>(warmUpFrames);
    state.counters["tiles_made"] = static_cast<double>(after.tiles);
    state.counters["strips_made"] = static_cast<double>(after.strips);
    state.counters["builder_balls_made"] = static_cast<double>(after.builderBalls);
    state.counters["destroyer_balls_made"] = static_cast<double>(after.destroyerBalls);
    state.counters["pieces_made_timed"] = static_cast<double>(after.Total() - warm.Total());
}

BENCHMARK(BM_TrackFrame);

} // namespace
} // namespace Velmora::Bench
