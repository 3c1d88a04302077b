#pragma once

#include "engine/content/ContentBound.h"
#include "engine/math/Math.h"
#include "game/levelplay/BrickFlight.h"
#include "game/player/KeySteering.h"
#include "game/player/PlayerVibration.h"
#include "game/screens/SwipeHint.h"

#include <cstdint>
#include <filesystem>

namespace Velmora {

// The editor values of the "Ingame" scene, from content/ingame.json.
struct IngameSceneData {
    int32_t testingLevel = 0;
    float reviveWaitTime = 5.0f;
    int32_t initialPlatformAmount = 9;
    Engine::Vector3 playerStart{0.0f};
    // Width, thickness and length of one track piece; the colour strip's length is the step
    // between pieces.
    Engine::Vector3 trackPieceSize{10.0f, 0.4f, 20.0f};
    int32_t brickColumns = 5;
    int32_t brickRows = 4;
    Engine::Vector3 brickSize{2.0f, 1.0f, 1.0f};
    // Heavy enough that a burst wall's bricks land on its floor instead of flying off.
    float brickMass = 10.0f;
    // How a burst wall's bricks fly and come to rest.
    BrickFlightSettings brickFlight;
    int32_t confettiBursts = 3;
    // The camera's place relative to the ball's start, its downward tilt in degrees and its
    // vertical field of view.
    Engine::Vector3 cameraOffset{0.0f, 9.0f, -12.0f};
    float cameraPitch = 25.0f;
    float cameraFieldOfView = 60.0f;
    // The camera's follow smoothing in seconds, and its shake at a burst: the budget, used up
    // at the decrease factor per second, and the largest displacement.
    float cameraSmoothTime = 0.15f;
    float cameraShakeDuration = 0.5f;
    float cameraShakeAmount = 0.25f;
    float cameraShakeDecreaseFactor = 1.5f;
    // From the camera: where far things start fading into the background, and where they are
    // gone. Pieces are laid beyond the end, so that nothing pops into view.
    Engine::Vector2 fogRange{50.0f, 140.0f};
    // The in-game HUD's hint to a newcomer that dragging steers.
    SwipeHintSettings swipeHint;
    // Steering by the keys and a game controller's stick and d-pad.
    KeySteeringSettings keySteering;
    // The phone's buzz at a burst and a wall smash.
    VibrationSettings vibration;
};

template <class Visitor>
void Visit(IngameSceneData& data, Visitor& visit) {
    visit("testingLevel", data.testingLevel);
    visit("reviveWaitTime", data.reviveWaitTime);
    visit("initialPlatformAmount", data.initialPlatformAmount);
    visit("playerStart", data.playerStart);
    visit("trackPieceSize", data.trackPieceSize);
    visit("brickColumns", data.brickColumns);
    visit("brickRows", data.brickRows);
    visit("brickSize", data.brickSize);
    visit("brickMass", data.brickMass);
    visit("brickFlight", data.brickFlight);
    visit("confettiBursts", data.confettiBursts);
    visit("cameraOffset", data.cameraOffset);
    visit("cameraPitch", data.cameraPitch);
    visit("cameraFieldOfView", data.cameraFieldOfView);
    visit("cameraSmoothTime", data.cameraSmoothTime);
    visit("cameraShakeDuration", data.cameraShakeDuration);
    visit("cameraShakeAmount", data.cameraShakeAmount);
    visit("cameraShakeDecreaseFactor", data.cameraShakeDecreaseFactor);
    visit("fogRange", data.fogRange);
    visit("swipeHint", data.swipeHint);
    visit("keySteering", data.keySteering);
    visit("vibration", data.vibration);
}

// What the scene may ask for at most, checked at load.
inline constexpr Engine::ContentBound PiecesAheadBound{100, "pieces laid ahead"};
// On brickRows × brickColumns.
inline constexpr Engine::ContentBound BricksPerWallBound{200, "bricks per wall"};
inline constexpr Engine::ContentBound ConfettiBurstsBound{20, "confetti bursts"};
inline constexpr Engine::ContentBound VibrationBound{1000, "milliseconds of vibration"};

// Throws Engine::ContentError naming the file and the field on bad data.
IngameSceneData LoadIngameSceneData(const std::filesystem::path& file);

} // namespace Velmora
