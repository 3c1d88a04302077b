#pragma once

// The "Ingame" scene of the real content on a level far longer than any run, with a stand-in
// for the player that rolls on and on: the steady state the frame benchmarks measure.
#include "bench/PhysicsRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Velmora::Bench {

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
inline LongLevel LoadLongLevel() {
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

// LoadLongLevel for a benchmark: false, with the benchmark skipped and the reason given,
// when the content cannot be loaded.
inline bool LoadLongLevelFor(benchmark::State& state, LongLevel& longLevel) {
    try {
        longLevel = LoadLongLevel();
        return true;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return false;
    }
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

// Loads the "Ingame" scene of the long level, builds it with a first frame and puts the
// stand-in on the player's object; null when the scene has no player.
inline StandInRunner* StartLongRun(Engine::Runtime& runtime, const LongLevel& longLevel) {
    Engine::Random::InitState(randomSeed);
    runtime.GetClock().SetTickCountSource([] { return shuffleTicks; });
    RegisterScenes(runtime.Scenes(), *longLevel.content, SceneOptions{longLevel.level});
    runtime.Scenes().LoadScene("Ingame");
    // The first frame builds the level and lays the first pieces ahead of the player's start.
    runtime.Step(frameSeconds);
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) {
        return nullptr;
    }
    Engine::GameObject& playerObject = player->Object();
    playerObject.SetPosition(playerObject.Position() + Engine::Vec3::Up * rideHeight);
    return &playerObject.AddComponent<StandInRunner>(runSpeed);
}

// The pools are reserved at the level start, but a reserved piece's first placements and a mix
// of pieces in play not met before can still take blocks (Bullet's free lists settle at the
// most blocks ever in use at once), so the warm-up lays a long stretch of track at speed
// before it slows down to the measured pace. Returns the frames run.
inline int64_t WarmUp(Engine::Runtime& runtime, StandInRunner& runner) {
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

} // namespace Velmora::Bench
