#include "game/scenes/IngameSceneData.h"

#include "engine/content/JsonFile.h"
#include "game/scenes/SceneFields.h"

#include <optional>
#include <string>

namespace Velmora {
namespace {

void ReadSwipeHint(Engine::JsonRecord& root, SwipeHintSettings& hint) {
    std::optional<Engine::JsonRecord> record = root.ReadRecord("swipeHint");
    if (!record) {
        return;
    }
    record->Read("lastLevel", hint.lastLevel);
    if (hint.lastLevel < 0) {
        record->Fail("lastLevel", "must be 0 (no hint) or the last level that shows it");
    }
    record->Read("swayWidth", hint.swayWidth);
    if (!(hint.swayWidth >= 0.0f)) {
        record->Fail("swayWidth", "must be 0 (no sway) or more reference pixels");
    }
    record->Read("swaySeconds", hint.swaySeconds);
    if (!(hint.swaySeconds > 0.0f)) {
        record->Fail("swaySeconds", "must be greater than 0 seconds");
    }
    record->Read("fadeSeconds", hint.fadeSeconds);
    if (!(hint.fadeSeconds >= 0.0f)) {
        record->Fail("fadeSeconds", "must be 0 (gone at once) or more seconds");
    }
    record->RefuseUnknownFields();
}

} // namespace

IngameSceneData LoadIngameSceneData(const std::filesystem::path& file) {
    const Engine::JsonFile json = Engine::JsonFile::Load(file);
    Engine::JsonRecord root = json.Root();
    IngameSceneData data;
    root.Read("testingLevel", data.testingLevel);
    if (data.testingLevel < 0) {
        root.Fail("testingLevel", "must be 0 (play the stored level) or a level number");
    }
    root.Read("initialPlatformAmount", data.initialPlatformAmount);
    if (data.initialPlatformAmount < 1) {
        root.Fail("initialPlatformAmount", "must be at least 1");
    }
    root.RefuseAbove("initialPlatformAmount", data.initialPlatformAmount, PiecesAheadBound);
    root.Read("reviveWaitTime", data.reviveWaitTime);
    if (!(data.reviveWaitTime > 0.0f)) {
        root.Fail("reviveWaitTime", "must be greater than 0 seconds");
    }
    root.Read("playerStart", data.playerStart);
    root.Read("trackPieceSize", data.trackPieceSize);
    RefuseNonPositive(root, "trackPieceSize", data.trackPieceSize);
    root.Read("brickColumns", data.brickColumns);
    root.Read("brickRows", data.brickRows);
    if (data.brickColumns < 1 || data.brickRows < 1) {
        root.Fail(data.brickColumns < 1 ? "brickColumns" : "brickRows", "a wall needs at least one brick");
    }
    const int64_t bricks = int64_t{data.brickRows} * data.brickColumns;
    if (bricks > BricksPerWallBound.most) {
        root.Fail("brickRows", std::to_string(data.brickRows) + " rows of " +
                                   std::to_string(data.brickColumns) + " bricks make " +
                                   std::to_string(bricks) + ", " + Engine::AboveTheBound(BricksPerWallBound));
    }
    root.Read("brickSize", data.brickSize);
    root.Read("brickMass", data.brickMass);
    if (!(data.brickMass > 0.0f)) {
        root.Fail("brickMass", "must be greater than 0");
    }
    RefuseNonPositive(root, "brickSize", data.brickSize);
    root.Read("confettiBursts", data.confettiBursts);
    if (data.confettiBursts < 0) {
        root.Fail("confettiBursts", "must not be negative, got " + std::to_string(data.confettiBursts));
    }
    root.RefuseAbove("confettiBursts", data.confettiBursts, ConfettiBurstsBound);
    root.Read("cameraOffset", data.cameraOffset);
    root.Read("cameraPitch", data.cameraPitch);
    ReadFieldOfView(root, "cameraFieldOfView", data.cameraFieldOfView);
    root.Read("cameraSmoothTime", data.cameraSmoothTime);
    if (!(data.cameraSmoothTime > 0.0f)) {
        root.Fail("cameraSmoothTime", "must be greater than 0 seconds");
    }
    root.Read("cameraShakeDuration", data.cameraShakeDuration);
    if (!(data.cameraShakeDuration >= 0.0f)) {
        root.Fail("cameraShakeDuration", "must be 0 (no shake) or more");
    }
    root.Read("cameraShakeAmount", data.cameraShakeAmount);
    if (!(data.cameraShakeAmount >= 0.0f)) {
        root.Fail("cameraShakeAmount", "must be 0 or more world units");
    }
    root.Read("cameraShakeDecreaseFactor", data.cameraShakeDecreaseFactor);
    if (!(data.cameraShakeDecreaseFactor > 0.0f)) {
        root.Fail("cameraShakeDecreaseFactor", "must be greater than 0, or the shake never ends");
    }
    root.Read("fogRange", data.fogRange);
    if (!(data.fogRange.x >= 0.0f && data.fogRange.x < data.fogRange.y)) {
        root.Fail("fogRange", "expected [start, end] with 0 <= start < end");
    }
    ReadSwipeHint(root, data.swipeHint);
    root.RefuseUnknownFields();
    return data;
}

} // namespace Velmora
