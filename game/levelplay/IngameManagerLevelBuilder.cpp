// The level builder half of the controller: level start and the lazy laying of the track.
#include "engine/content/ContentBuild.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/levelplay/IngameManager.h"
#include "game/levelplay/PoolManager.h"
#include "game/levelplay/StoredLevel.h"
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Velmora {
namespace {

// Divides the track into colour-strip steps for the progress bar; fixed, whatever the
// level's strip spacing is.
constexpr int32_t finishStripDivisor = 5;

void LogPiece(const char* kind, const Engine::GameObject& piece) {
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("piece_placed", {{"kind", kind}, {"z", piece.Position().z}});
    }
}

} // namespace

// The order matters: the start position and the platform size come first, since BuildLevel
// computes finishZ from the size and CreateNextPlatform lays pieces from both. The plan must then
// exist before the pool reserves for it and the first pieces are laid.
void IngameManager::StartLevel() {
    GetRuntime().GetClock().SetTargetFrameRate(60);
    ShowViewAfter(ViewType::INGAME_VIEW, 0.0f);
    isRevived = false;
    // Hidden for more than looks: CreateNextPlatform takes an active finish object as the sign
    // that the finish has been placed.
    if (Engine::GameObject* finish = settings.finishPlatformTrans.Get()) {
        finish->SetActive(false);
    }
    if (Engine::GameObject* confetti = ConfettiObject()) {
        confetti->SetActive(false);
    }
    const PlayerController* player = PlayerController::Instance();
    const Engine::Vector3 playerPosition =
        player != nullptr ? player->Object().Position() : Engine::Vec3::Zero;
    nextPlatformPos = playerPosition + Engine::Vec3::Forward * 5.0f;
    PoolManager* pool = PoolManager::Instance();
    platformSize = pool != nullptr ? pool->GetPlatformSize() : Engine::Vec3::Zero;

    const auto& levels = settings.listLevelConfiguration;
    currentLevel = LevelToPlay(LevelRuleOf(settings.testingLevel, levels));
    const auto serving = std::find_if(levels.begin(), levels.end(),
                                      [&](const LevelConfiguration& c) { return Serves(c, currentLevel); });
    // The first record that serves the level wins. If none does, the index stays empty, BuildLevel
    // is skipped and each CreateNextPlatform call below returns without placing anything.
    if (serving != levels.end()) {
        currentLevelConfigIndex = static_cast<size_t>(serving - levels.begin());
        Engine::BuildFromContent(settings.levelsFile,
                                 "levels[" + std::to_string(*currentLevelConfigIndex) + "]",
                                 [&] { BuildLevel(*serving); });
    }
    Engine::BuildFromContent(settings.ingameFile, "initialPlatformAmount", [&] {
        if (pool != nullptr) {
            // The pieces laid first stay in play; each later one is laid just before the one it
            // replaces is freed.
            pool->Reserve(listPlatformParamConfig, static_cast<size_t>(settings.initialPlatformAmount) + 1);
        }
        // With 5 pieces, a plan of at least 4 tiles and a strip spacing of 4 or more, this lays
        // one strip and then four tiles.
        for (int32_t i = 0; i < settings.initialPlatformAmount; ++i) {
            CreateNextPlatform();
        }
    });
    Invoke(&IngameManager::PlayingGame, 0.15f);
}

void IngameManager::BuildLevel(const LevelConfiguration& config) {
    backgroundMusicName = config.BackgroundMusicClip();
    if (settings.backgroundMaterial) {
        settings.backgroundMaterial->SetColor("_TopColor", config.BackgroundTopColor());
        settings.backgroundMaterial->SetColor("_BottomColor", config.BackgroundBottomColor());
    }
    // The order of these draws from the global generator is part of the game's behaviour:
    // walls, movement speed, steering speed, then one tile count per platform entry.
    wallAmount = Engine::Random::Range(config.MinWallAmount(), config.MaxWallAmount());
    playerParams = std::make_shared<PlayerParamsConfiguration>();
    playerParams->playerMovementSpeed = static_cast<float>(
        Engine::Random::Range(config.MinPlayerMovementSpeed(), config.MaxPlayerMovementSpeed()));
    playerParams->playerSteeringSpeed = static_cast<float>(
        Engine::Random::Range(config.MinPlayerSteeringSpeed(), config.MaxPlayerSteeringSpeed()));
    if (PlayerController* player = PlayerController::Instance()) {
        player->SetPlayerParams(playerParams);
    }
    BuildPlatformPlan(config);

    // Each colour group gets its own copies of the two base materials; colouring the shared ones
    // would leave every group with the last colour. The pairs are pushed in the order of the
    // colour list, so colorConfigIndex is good for both lists.
    for (const ColorConfiguration& colors : config.ListColorConfiguration()) {
        auto builder = std::make_shared<Engine::Material>(
            settings.builderBallMaterial ? *settings.builderBallMaterial : Engine::Material());
        builder->SetMainColor(colors.BuilderBallColor());
        auto destroyer = std::make_shared<Engine::Material>(
            settings.destroyerBallMaterial ? *settings.destroyerBallMaterial : Engine::Material());
        destroyer->SetMainColor(colors.DestroyerBallColor());
        listMaterialParamsConfiguration.push_back({std::move(builder), std::move(destroyer)});
    }

    const float s = platformSize.z;
    const auto n = static_cast<int32_t>(listPlatformParamConfig.size());
    // One length for the opening strip, one per tile, one per later strip and one per wall. With s
    // = 10, n = 12 and 3 walls: 10 + 120 + 10 * 2 + 30 = 180, as 12 / 5 rounds down to 2. The HUD
    // is given this number; the finish object itself is placed from nextPlatformPos.
    finishZ = s + s * static_cast<float>(n) + s * static_cast<float>(n / finishStripDivisor) +
              s * static_cast<float>(wallAmount);

    if (Engine::EventLog::Enabled()) {
        nlohmann::json plan = nlohmann::json::array();
        // Read after the shuffle, so the log shows the difficulties in the order the tiles are
        // laid.
        for (const PlatformParamsConfiguration& entry : listPlatformParamConfig) {
            plan.push_back(ToString(entry.PlatformDifficulty()));
        }
        Engine::EventLog::Emit("level_built", {{"level", currentLevel},
                                               {"walls", wallAmount},
                                               {"movement_speed", playerParams->PlayerMovementSpeed()},
                                               {"steering_speed", playerParams->PlayerSteeringSpeed()},
                                               {"plan", plan},
                                               {"finish_z", finishZ}});
    }
}

// Each entry is spread out into as many single tiles as its draw says, then all of them are mixed:
// draws of 2 and 3 give a plan of five tiles. A draw of zero adds none.
void IngameManager::BuildPlatformPlan(const LevelConfiguration& config) {
    std::vector<PlatformParamsConfiguration> working;
    for (const PlatformConfiguration& entry : config.ListPlatformConfiguration()) {
        const int32_t count = Engine::Random::Range(entry.MinPlatformAmount(), entry.MaxPlatformAmount());
        for (int32_t i = 0; i < count; ++i) {
            // PlaceTile reads only the difficulty from these records; a tile's ball colours come
            // from listMaterialParamsConfiguration.
            working.push_back({entry.PlatformDifficulty(), Engine::Colors::Green, Engine::Colors::Red});
        }
    }
    // A shuffle by random keys from a generator of its own; equal keys keep plan order.
    Engine::SeededRandom shuffle(GetRuntime().GetClock().TickCountMs());
    std::vector<std::pair<int32_t, PlatformParamsConfiguration>> keyed;
    keyed.reserve(working.size());
    for (const PlatformParamsConfiguration& param : working) {
        keyed.emplace_back(shuffle.Next(), param);
    }
    // Only the keys are compared. Tiles A, B, C with keys 40, 7, 7 come out as B, C, A.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, param] : keyed) {
        // Appends without clearing, so the list has to be empty when the plan is built.
        listPlatformParamConfig.push_back(param);
    }
}

// Lays one step per call, steered by platformParamIndex: -1 before the first strip, then the index
// of the next tile, and the plan's size once all tiles are out. With 3 tiles and a strip every 2,
// the calls give strip, tile, tile, strip, tile, then walls and finish. The end of the plan is
// tested before the strip count, so no strip follows the last tile.
void IngameManager::CreateNextPlatform() {
    const LevelConfiguration* config = CurrentLevelConfigs();
    if (config == nullptr) {
        return; // no record serves this level: nothing can be placed
    }
    const auto planSize = static_cast<int32_t>(listPlatformParamConfig.size());
    const Engine::GameObject* finish = settings.finishPlatformTrans.Get();
    const bool finishPlaced = finish != nullptr && finish->ActiveSelf();

    if (platformParamIndex == planSize && !finishPlaced) {
        PlaceWallsAndFinish();
    } else if (platformParamIndex >= planSize) {
        // The finish is already out.
    } else if (platformParamIndex == -1) {
        PlaceColorPlatform();
        // Moved on here and not in PlaceColorPlatform, because later strips must leave the tile
        // index alone.
        platformParamIndex = 0;
    } else if (platformAmountCount == config->PlatformAmountToChangeColors()) {
        platformAmountCount = 0;
        const auto groups = static_cast<int32_t>(config->ListColorConfiguration().size());
        // Wraps round the groups: with three of them the index runs 0, 1, 2, 0. A single group
        // stays at 0, and its strip repeats the same colour.
        colorConfigIndex = colorConfigIndex + 1 == groups ? 0 : colorConfigIndex + 1;
        PlaceColorPlatform();
    } else {
        PlaceTile();
    }
}

// Needs a level record and a valid colorConfigIndex, which CreateNextPlatform sees to; the colour
// list must hold at least one group. The strip takes the builder balls' colour.
void IngameManager::PlaceColorPlatform() {
    const LevelConfiguration& config = *CurrentLevelConfigs();
    colorConfiguration = config.ListColorConfiguration()[static_cast<size_t>(colorConfigIndex)];
    PoolManager* pool = PoolManager::Instance();
    if (pool == nullptr) {
        return;
    }
    ColorPlatformController* strip = pool->GetColorPlatformController();
    if (strip == nullptr) {
        return;
    }
    // Positioned while the piece is not yet activated, so that it does not come alive at the place
    // it was last used.
    strip->Object().SetPosition(nextPlatformPos);
    strip->Object().SetActive(true);
    strip->OnSetup(colorConfiguration->BuilderBallColor());
    // Each piece sets the start of the next, one platform length on: with a length of 10 and the
    // ball at z = 0, pieces stand at 5, 15, 25 and so on.
    nextPlatformPos = strip->Object().Position() + Engine::Vec3::Forward * platformSize.z;
    LogPiece("strip", strip->Object());
}

// An early return leaves both counters and the position untouched, so the next call tries the same
// plan entry again.
void IngameManager::PlaceTile() {
    PoolManager* pool = PoolManager::Instance();
    const PlatformDifficulty difficulty =
        listPlatformParamConfig[static_cast<size_t>(platformParamIndex)].PlatformDifficulty();
    PlatformController* tile = pool != nullptr ? pool->GetPlatformController(difficulty) : nullptr;
    if (tile == nullptr) {
        return;
    }
    tile->Object().SetPosition(nextPlatformPos);
    tile->Object().SetActive(true);
    // The same colour index as the latest strip, so the tile's balls belong to the group that
    // strip opened.
    tile->OnSetup(listMaterialParamsConfiguration[static_cast<size_t>(colorConfigIndex)]);
    nextPlatformPos = tile->Object().Position() + Engine::Vec3::Forward * platformSize.z;
    ++platformAmountCount;
    ++platformParamIndex;
    LogPiece("tile", tile->Object());
}

// The whole row of walls and the finish go down in a single call, unlike strips and tiles. If the
// pool runs out of walls, the row ends early and the finish follows the last wall placed.
void IngameManager::PlaceWallsAndFinish() {
    PoolManager* pool = PoolManager::Instance();
    for (int32_t i = 0; pool != nullptr && i < wallAmount; ++i) {
        WallController* wall = pool->GetWallController();
        if (wall == nullptr) {
            break;
        }
        wall->Object().SetPosition(nextPlatformPos);
        wall->Object().SetActive(true);
        wall->ActiveFirstWall(i == 0); // only the first wall of the row keeps its trigger
        nextPlatformPos = wall->Object().Position() + Engine::Vec3::Forward * platformSize.z;
        LogPiece("wall", wall->Object());
    }
    if (Engine::GameObject* finish = settings.finishPlatformTrans.Get()) {
        // Half a length back from where another piece would stand: with a length of 10 and the
        // last wall at 165, the next place is 175 and the finish goes to 170.
        finish->SetPosition(nextPlatformPos - Engine::Vec3::Forward * (platformSize.z * 0.5f));
        finish->SetActive(true);
        LogPiece("finish", *finish);
    }
    // Only made active here; CompletedLevel moves it to the ball and plays the effects.
    if (Engine::GameObject* confetti = ConfettiObject()) {
        confetti->SetActive(true);
    }
}

} // namespace Velmora
