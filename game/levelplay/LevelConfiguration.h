#pragma once

#include "engine/content/ContentBound.h"
#include "engine/math/Math.h"
#include "game/levelplay/PlatformDifficulty.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// The authored records below are plain data, read-only to the game. Their member initialisers
// are the values a freshly created element holds before the designer edits it, so a designated
// initialiser may name just the fields it changes. Each authored record's Visit lists its
// fields once, under their names in levels.json, for the content reader (and a writer).

// Names of the fields a cross-file check points back at.
inline constexpr std::string_view PlatformsField = "platforms";
inline constexpr std::string_view ColorsField = "colors";
inline constexpr std::string_view PlatformDifficultyField = "platformDifficulty";
inline constexpr std::string_view BackgroundMusicClipField = "backgroundMusicClip";

// The most entries a level's lists may hold, checked at load: far above any level worth playing.
inline constexpr Engine::ContentBound TileMixEntriesBound{100, "tile mix entries per level"};
inline constexpr Engine::ContentBound ColorGroupsBound{100, "colour groups per level"};

// How many tiles of one difficulty a level gets: a draw in [minPlatformAmount, maxPlatformAmount).
struct PlatformConfiguration {
    int32_t minPlatformAmount = 5;
    int32_t maxPlatformAmount = 10;
    Velmora::PlatformDifficulty platformDifficulty = Velmora::PlatformDifficulty::LEVEL_1;

    int32_t MinPlatformAmount() const { return minPlatformAmount; }
    int32_t MaxPlatformAmount() const { return maxPlatformAmount; }
    Velmora::PlatformDifficulty PlatformDifficulty() const { return platformDifficulty; }
};

template <class Visitor>
void Visit(PlatformConfiguration& record, Visitor& visit) {
    visit("minPlatformAmount", record.minPlatformAmount);
    visit("maxPlatformAmount", record.maxPlatformAmount);
    visit(PlatformDifficultyField, record.platformDifficulty, AllPlatformDifficulties);
}

// The two ball colours of one colour group; the builder colour also tints the strip opening it.
struct ColorConfiguration {
    Engine::Color builderBallColor = Engine::Colors::Green;
    Engine::Color destroyerBallColor = Engine::Colors::Green;

    const Engine::Color& BuilderBallColor() const { return builderBallColor; }
    const Engine::Color& DestroyerBallColor() const { return destroyerBallColor; }
};

template <class Visitor>
void Visit(ColorConfiguration& record, Visitor& visit) {
    visit("builderBallColor", record.builderBallColor);
    visit("destroyerBallColor", record.destroyerBallColor);
}

// One range of level numbers, [minLevel, maxLevel), and everything a level in it is drawn from.
// Every max bound is exclusive.
struct LevelConfiguration {
    int32_t minLevel = 1;
    int32_t maxLevel = 1;
    Engine::Color backgroundTopColor = Engine::Colors::White;
    Engine::Color backgroundBottomColor = Engine::Colors::White;
    // Name of the music track; empty for none.
    std::string backgroundMusicClip{};
    int32_t minPlayerMovementSpeed = 15;
    int32_t maxPlayerMovementSpeed = 35;
    int32_t minPlayerSteeringSpeed = 5;
    int32_t maxPlayerSteeringSpeed = 10;
    int32_t minWallAmount = 5;
    int32_t maxWallAmount = 10;
    std::vector<PlatformConfiguration> listPlatformConfiguration{};
    int32_t platformAmountToChangeColors = 5;
    std::vector<ColorConfiguration> listColorConfiguration{};

    int32_t MinLevel() const { return minLevel; }
    int32_t MaxLevel() const { return maxLevel; }
    const Engine::Color& BackgroundTopColor() const { return backgroundTopColor; }
    const Engine::Color& BackgroundBottomColor() const { return backgroundBottomColor; }
    const std::string& BackgroundMusicClip() const { return backgroundMusicClip; }
    int32_t MinPlayerMovementSpeed() const { return minPlayerMovementSpeed; }
    int32_t MaxPlayerMovementSpeed() const { return maxPlayerMovementSpeed; }
    int32_t MinPlayerSteeringSpeed() const { return minPlayerSteeringSpeed; }
    int32_t MaxPlayerSteeringSpeed() const { return maxPlayerSteeringSpeed; }
    int32_t MinWallAmount() const { return minWallAmount; }
    int32_t MaxWallAmount() const { return maxWallAmount; }
    const std::vector<PlatformConfiguration>& ListPlatformConfiguration() const {
        return listPlatformConfiguration;
    }
    int32_t PlatformAmountToChangeColors() const { return platformAmountToChangeColors; }
    const std::vector<ColorConfiguration>& ListColorConfiguration() const { return listColorConfiguration; }
};

template <class Visitor>
void Visit(LevelConfiguration& record, Visitor& visit) {
    visit("minLevel", record.minLevel);
    visit("maxLevel", record.maxLevel);
    visit("backgroundTopColor", record.backgroundTopColor);
    visit("backgroundBottomColor", record.backgroundBottomColor);
    visit(BackgroundMusicClipField, record.backgroundMusicClip);
    visit("minPlayerMovementSpeed", record.minPlayerMovementSpeed);
    visit("maxPlayerMovementSpeed", record.maxPlayerMovementSpeed);
    visit("minPlayerSteeringSpeed", record.minPlayerSteeringSpeed);
    visit("maxPlayerSteeringSpeed", record.maxPlayerSteeringSpeed);
    visit("minWallAmount", record.minWallAmount);
    visit("maxWallAmount", record.maxWallAmount);
    visit(PlatformsField, record.listPlatformConfiguration, TileMixEntriesBound);
    visit("platformAmountToChangeColors", record.platformAmountToChangeColors);
    visit(ColorsField, record.listColorConfiguration, ColorGroupsBound);
}

// True when the record serves this level number: minLevel <= level < maxLevel. The game plays
// the first record in list order that does.
inline bool Serves(const LevelConfiguration& record, int32_t level) {
    return record.MinLevel() <= level && level < record.MaxLevel();
}

// One entry of a level's platform plan, made by the level builder. Its ball colours are the
// plan's fixed green and red; the balls in play take their materials from the colour groups.
struct PlatformParamsConfiguration {
    Velmora::PlatformDifficulty platformDifficulty = Velmora::PlatformDifficulty::LEVEL_1;
    Engine::Color builderBallColor{0.0f};
    Engine::Color destroyerBallColor{0.0f};

    Velmora::PlatformDifficulty PlatformDifficulty() const { return platformDifficulty; }
    const Engine::Color& BuilderBallColor() const { return builderBallColor; }
    const Engine::Color& DestroyerBallColor() const { return destroyerBallColor; }
};

} // namespace Velmora
