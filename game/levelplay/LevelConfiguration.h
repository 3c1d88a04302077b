#pragma once

#include "engine/math/Math.h"
#include "game/levelplay/PlatformDifficulty.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Velmora {

// The authored records below are read-only to the game. The content loader (and tests) build
// them from the plain ...Data aggregates, whose member initialisers are the values a freshly
// created element holds before the designer edits it. Every member has an initialiser, so a
// designated initialiser may name just the fields it changes.

// How many tiles of one difficulty a level gets: a draw in [minPlatformAmount, maxPlatformAmount).
struct PlatformConfigurationData {
    int32_t minPlatformAmount = 5;
    int32_t maxPlatformAmount = 10;
    PlatformDifficulty platformDifficulty = PlatformDifficulty::LEVEL_1;
};

class PlatformConfiguration {
public:
    PlatformConfiguration() : PlatformConfiguration(PlatformConfigurationData{}) {}
    explicit PlatformConfiguration(const PlatformConfigurationData& data)
        : minPlatformAmount(data.minPlatformAmount), maxPlatformAmount(data.maxPlatformAmount),
          platformDifficulty(data.platformDifficulty) {}

    int32_t MinPlatformAmount() const { return minPlatformAmount; }
    int32_t MaxPlatformAmount() const { return maxPlatformAmount; }
    Velmora::PlatformDifficulty PlatformDifficulty() const { return platformDifficulty; }

private:
    int32_t minPlatformAmount;
    int32_t maxPlatformAmount;
    Velmora::PlatformDifficulty platformDifficulty;
};

// The two ball colours of one colour group; the builder colour also tints the strip opening it.
struct ColorConfigurationData {
    Engine::Color builderBallColor = Engine::Colors::Green;
    Engine::Color destroyerBallColor = Engine::Colors::Green;
};

class ColorConfiguration {
public:
    ColorConfiguration() : ColorConfiguration(ColorConfigurationData{}) {}
    explicit ColorConfiguration(const ColorConfigurationData& data)
        : builderBallColor(data.builderBallColor), destroyerBallColor(data.destroyerBallColor) {}

    const Engine::Color& BuilderBallColor() const { return builderBallColor; }
    const Engine::Color& DestroyerBallColor() const { return destroyerBallColor; }

private:
    Engine::Color builderBallColor;
    Engine::Color destroyerBallColor;
};

// One range of level numbers, [minLevel, maxLevel), and everything a level in it is drawn from.
// Every max bound is exclusive.
struct LevelConfigurationData {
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
};

class LevelConfiguration {
public:
    LevelConfiguration() : LevelConfiguration(LevelConfigurationData{}) {}
    explicit LevelConfiguration(LevelConfigurationData data)
        : minLevel(data.minLevel), maxLevel(data.maxLevel), backgroundTopColor(data.backgroundTopColor),
          backgroundBottomColor(data.backgroundBottomColor),
          backgroundMusicClip(std::move(data.backgroundMusicClip)),
          minPlayerMovementSpeed(data.minPlayerMovementSpeed),
          maxPlayerMovementSpeed(data.maxPlayerMovementSpeed),
          minPlayerSteeringSpeed(data.minPlayerSteeringSpeed),
          maxPlayerSteeringSpeed(data.maxPlayerSteeringSpeed), minWallAmount(data.minWallAmount),
          maxWallAmount(data.maxWallAmount),
          listPlatformConfiguration(std::move(data.listPlatformConfiguration)),
          platformAmountToChangeColors(data.platformAmountToChangeColors),
          listColorConfiguration(std::move(data.listColorConfiguration)) {}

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

private:
    int32_t minLevel;
    int32_t maxLevel;
    Engine::Color backgroundTopColor;
    Engine::Color backgroundBottomColor;
    std::string backgroundMusicClip;
    int32_t minPlayerMovementSpeed;
    int32_t maxPlayerMovementSpeed;
    int32_t minPlayerSteeringSpeed;
    int32_t maxPlayerSteeringSpeed;
    int32_t minWallAmount;
    int32_t maxWallAmount;
    std::vector<PlatformConfiguration> listPlatformConfiguration;
    int32_t platformAmountToChangeColors;
    std::vector<ColorConfiguration> listColorConfiguration;
};

// True when the record serves this level number: minLevel <= level < maxLevel. The game plays
// the first record in list order that does.
inline bool Serves(const LevelConfiguration& record, int32_t level) {
    return record.MinLevel() <= level && level < record.MaxLevel();
}

// One entry of a level's platform plan, filled by the level builder.
class PlatformParamsConfiguration {
public:
    Velmora::PlatformDifficulty PlatformDifficulty() const { return platformDifficulty; }
    const Engine::Color& BuilderBallColor() const { return builderBallColor; }
    const Engine::Color& DestroyerBallColor() const { return destroyerBallColor; }

    void SetPlatformDifficulty(Velmora::PlatformDifficulty value) { platformDifficulty = value; }
    void SetBuilderBallColor(const Engine::Color& value) { builderBallColor = value; }
    void SetDestroyerBallColor(const Engine::Color& value) { destroyerBallColor = value; }

private:
    Velmora::PlatformDifficulty platformDifficulty = Velmora::PlatformDifficulty::LEVEL_1;
    Engine::Color builderBallColor{0.0f};
    Engine::Color destroyerBallColor{0.0f};
};

} // namespace Velmora
