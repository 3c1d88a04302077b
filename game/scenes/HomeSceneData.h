#pragma once

#include "engine/content/ContentBound.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Velmora {

// The backdrop of the "Home" scene, from content/home.json: a row of coloured pieces that
// streams under a rolling ball, the ball, the camera and the background.
struct HomeSceneData {
    // Handed out to the pieces in turn; the ball takes each piece's colour.
    std::vector<Engine::Color> wallColors;
    int32_t pieceCount = 10;
    // Width, thickness and length of one piece; the pieces lie 20 apart along z, their tops
    // at y = 0, the first under the holder's origin at the world's origin.
    Engine::Vector3 pieceSize{10.0f, 0.4f, 18.0f};
    // The slab under a piece's coloured top.
    Engine::Color pieceColor{0.95f, 0.94f, 0.92f, 1.0f};
    // Where the ball stands on the pieces, and its diameter.
    Engine::Vector3 ballPosition{0.0f};
    float ballSize = 1.3f;
    // The camera's place, its downward tilt in degrees and its vertical field of view.
    Engine::Vector3 cameraPosition{0.0f, 9.0f, -12.0f};
    float cameraPitch = 25.0f;
    float cameraFieldOfView = 60.0f;
    Engine::Color backgroundTopColor = Engine::Colors::White;
    Engine::Color backgroundBottomColor = Engine::Colors::White;
};

// What the backdrop may ask for at most, checked at load.
inline constexpr Engine::ContentBound HomePiecesBound{100, "backdrop pieces"};
inline constexpr Engine::ContentBound WallColorsBound{100, "wall colours"};

template <class Visitor>
void Visit(HomeSceneData& data, Visitor& visit) {
    visit("wallColors", data.wallColors, WallColorsBound);
    visit("pieceCount", data.pieceCount);
    visit("pieceSize", data.pieceSize);
    visit("pieceColor", data.pieceColor);
    visit("ballPosition", data.ballPosition);
    visit("ballSize", data.ballSize);
    visit("cameraPosition", data.cameraPosition);
    visit("cameraPitch", data.cameraPitch);
    visit("cameraFieldOfView", data.cameraFieldOfView);
    visit("backgroundTopColor", data.backgroundTopColor);
    visit("backgroundBottomColor", data.backgroundBottomColor);
}

// Throws Engine::ContentError naming the file and the field on bad data.
HomeSceneData LoadHomeSceneData(const std::filesystem::path& file);

} // namespace Velmora
