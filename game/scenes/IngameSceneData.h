#pragma once

#include "engine/math/Math.h"

#include <filesystem>

namespace Velmora {

// The editor values of the "Ingame" scene, from content/ingame.json.
struct IngameSceneData {
    int32_t testingLevel = 0;
    float reviveWaitTime = 5.0f;
    int32_t initialPlatformAmount = 5;
    Engine::Vector3 playerStart{0.0f};
    // Width, thickness and length of one track piece; the colour strip's length is the step
    // between pieces.
    Engine::Vector3 trackPieceSize{10.0f, 0.4f, 20.0f};
    int32_t brickColumns = 5;
    int32_t brickRows = 4;
    Engine::Vector3 brickSize{2.0f, 1.0f, 1.0f};
    int32_t confettiBursts = 3;
};

// Throws Engine::ContentError naming the file and the field on bad data.
IngameSceneData LoadIngameSceneData(const std::filesystem::path& file);

} // namespace Velmora
