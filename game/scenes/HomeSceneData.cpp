/*
 * Reads the Home scene's backdrop from JSON and refuses values the scene could not play.
 * LoadHomeSceneData hands Check to the reader along with the record to fill; the first broken rule
 * throws, so a returned HomeSceneData has passed them all. The float tests are negated
 * comparisons, such as !(x > 0), so that NaN is refused too.
 */
#include "game/scenes/HomeSceneData.h"

#include "engine/content/FieldReader.h"
#include "engine/content/JsonFile.h"
#include "game/scenes/SceneFields.h"
#include "game/screens/HomeManager.h"

#include <string>

namespace Velmora {
namespace {

void RefusePieces(const Engine::JsonRecord& root, const HomeSceneData& data) {
    if (data.pieceCount < 1) {
        root.Fail("pieceCount",
                  "the backdrop needs at least one piece, got " + std::to_string(data.pieceCount));
    }
    root.RefuseAbove("pieceCount", data.pieceCount, HomePiecesBound);
    // Must come before the gap test: a negative length would widen the gap and pass it.
    RefuseNonPositive(root, "pieceSize", data.pieceSize);
    // With a narrower gap the ball would touch two pieces at once, and which it takes the
    // colour of would be down to the physics engine's order.
    if (!(HomeManager::PieceSpacing - data.pieceSize.z > data.ballSize)) {
        // Cast to int so that the message reads 20, without the decimals std::to_string gives a
        // float.
        root.Fail("pieceSize", "the pieces lie " +
                                   std::to_string(static_cast<int>(HomeManager::PieceSpacing)) +
                                   " apart: the gap their length leaves must be wider than the ball "
                                   "(ballSize), so that it touches one piece at a time");
    }
}

void Check(const Engine::JsonRecord& root, const HomeSceneData& data) {
    if (data.wallColors.empty()) {
        root.Fail("wallColors", "the backdrop needs at least one colour");
    }
    if (!(data.ballSize > 0.0f)) {
        root.Fail("ballSize", "must be greater than 0");
    }
    // Runs after the ballSize test, because the gap between pieces is measured against the ball.
    RefusePieces(root, data);
    RefuseFieldOfView(root, "cameraFieldOfView", data.cameraFieldOfView);
}

} // namespace

HomeSceneData LoadHomeSceneData(const std::filesystem::path& file) {
    const Engine::JsonFile json = Engine::JsonFile::Load(file);
    Engine::JsonRecord root = json.Root();
    HomeSceneData data;
    Engine::ReadChecked(root, data, Check);
    return data;
}

} // namespace Velmora
