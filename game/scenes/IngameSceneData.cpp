/*
 * Reads the Ingame scene's values from JSON and holds them to their ranges before anything is
 * built from them. Each nested settings type has its own Check overload, and the overload for the
 * whole record splits off the bricks and the camera into helpers. The first broken rule throws, so
 * later tests may rely on earlier ones. Float ranges are written as the negation of the accepted
 * range, because NaN fails every comparison and would slip through a direct test such as x < 0.
 */
#include "game/scenes/IngameSceneData.h"

#include "engine/content/FieldReader.h"
#include "engine/content/JsonFile.h"
#include "game/scenes/SceneFields.h"

#include <string>
#include <utility>

namespace Velmora {
namespace {

using Engine::JsonRecord;

// The rules the values must keep beyond their kind.
void Check(const JsonRecord& record, const SwipeHintSettings& hint) {
    if (hint.lastLevel < 0) {
        record.Fail("lastLevel", "must be 0 (no hint) or the last level that shows it");
    }
    if (!(hint.swayWidth >= 0.0f)) {
        record.Fail("swayWidth", "must be 0 (no sway) or more reference pixels");
    }
    // Holds even when swayWidth is 0, so a hint that stands still needs a positive time as well.
    if (!(hint.swaySeconds > 0.0f)) {
        record.Fail("swaySeconds", "must be greater than 0 seconds");
    }
    if (!(hint.fadeSeconds >= 0.0f)) {
        record.Fail("fadeSeconds", "must be 0 (gone at once) or more seconds");
    }
}

void Check(const JsonRecord& record, const KeySteeringSettings& keys) {
    if (!(keys.crossingSeconds > 0.0f)) {
        record.Fail("crossingSeconds", "must be greater than 0 seconds");
    }
    // Half open: 0 leaves no dead zone, while 1 would swallow the stick's whole travel and leave
    // nothing to steer with.
    if (!(keys.stickDeadZone >= 0.0f && keys.stickDeadZone < 1.0f)) {
        record.Fail("stickDeadZone", "must be at least 0 and less than 1 (the stick's whole travel)");
    }
}

// A buzz is a short touch, never a phone left shaking.
void Check(const JsonRecord& record, const VibrationSettings& vibration) {
    // One loop holds both buzzes to the same range, 0 to 1000 milliseconds, and passes on the
    // field's name so that the message points at the right one. The burst is tested first, so it
    // is the one reported when both are wrong.
    for (const auto& [field, milliseconds] :
         {std::pair{"burstMilliseconds", vibration.burstMilliseconds},
          std::pair{"wallSmashMilliseconds", vibration.wallSmashMilliseconds}}) {
        if (milliseconds < 0) {
            record.Fail(field, "must be 0 (no buzz) or more milliseconds");
        }
        record.RefuseAbove(field, milliseconds, VibrationBound);
    }
}

// The two shares, restitution and spinShare, accept both ends of 0 to 1. Friction and damping have
// no upper limit here.
void Check(const JsonRecord& record, const BrickFlightSettings& flight) {
    if (!(flight.restitution >= 0.0f && flight.restitution <= 1.0f)) {
        record.Fail("restitution", "must be from 0 (no bounce) to 1 (as fast as it came)");
    }
    if (!(flight.friction >= 0.0f)) {
        record.Fail("friction", "must be 0 (ice) or more");
    }
    if (!(flight.spinShare >= 0.0f && flight.spinShare <= 1.0f)) {
        record.Fail("spinShare", "must be from 0 (no spin) to 1 (the whole turning push)");
    }
    if (!(flight.damping >= 0.0f)) {
        record.Fail("damping", "must be 0 or more, a share of the speed lost per second");
    }
    // Strictly positive, unlike restSeconds below, where 0 is a valid choice.
    if (!(flight.restSpeed > 0.0f)) {
        record.Fail("restSpeed", "must be greater than 0, or a brick never comes to rest");
    }
    if (!(flight.restSeconds >= 0.0f)) {
        record.Fail("restSeconds", "must be 0 (at once) or more seconds");
    }
}

void CheckBricks(const JsonRecord& root, const IngameSceneData& data) {
    // Each count is tested before the product is taken: -4 rows of -5 columns would multiply to 20
    // and pass the bound. When both are wrong, brickColumns is the one named.
    if (data.brickColumns < 1 || data.brickRows < 1) {
        root.Fail(data.brickColumns < 1 ? "brickColumns" : "brickRows", "a wall needs at least one brick");
    }
    // Widened before multiplying, since two large 32-bit counts can overflow: 100000 rows of
    // 100000 make 10000000000. The default wall is 4 × 5 = 20 bricks.
    const int64_t bricks = int64_t{data.brickRows} * data.brickColumns;
    // The bound is on the product, not on either side: 20 rows of 10 are just allowed, 20 rows of
    // 11 make 220 and are refused.
    if (bricks > BricksPerWallBound.most) {
        root.Fail("brickRows", std::to_string(data.brickRows) + " rows of " +
                                   std::to_string(data.brickColumns) + " bricks make " +
                                   std::to_string(bricks) + ", " + Engine::AboveTheBound(BricksPerWallBound));
    }
    RefuseNonPositive(root, "brickSize", data.brickSize);
    if (!(data.brickMass > 0.0f)) {
        root.Fail("brickMass", "must be greater than 0");
    }
}

void CheckCamera(const JsonRecord& root, const IngameSceneData& data) {
    RefuseFieldOfView(root, "cameraFieldOfView", data.cameraFieldOfView);
    if (!(data.cameraSmoothTime > 0.0f)) {
        root.Fail("cameraSmoothTime", "must be greater than 0 seconds");
    }
    // The duration is a budget, not plain seconds: the default 0.5, used up at 1.5 per second,
    // lasts about 0.33 seconds. That is why the decrease factor below must be above 0 even when
    // the duration is 0.
    if (!(data.cameraShakeDuration >= 0.0f)) {
        root.Fail("cameraShakeDuration", "must be 0 (no shake) or more");
    }
    if (!(data.cameraShakeAmount >= 0.0f)) {
        root.Fail("cameraShakeAmount", "must be 0 or more world units");
    }
    if (!(data.cameraShakeDecreaseFactor > 0.0f)) {
        root.Fail("cameraShakeDecreaseFactor", "must be greater than 0, or the shake never ends");
    }
}

void Check(const JsonRecord& root, const IngameSceneData& data) {
    if (data.testingLevel < 0) {
        root.Fail("testingLevel", "must be 0 (play the stored level) or a level number");
    }
    if (!(data.reviveWaitTime > 0.0f)) {
        root.Fail("reviveWaitTime", "must be greater than 0 seconds");
    }
    if (data.initialPlatformAmount < 1) {
        root.Fail("initialPlatformAmount", "must be at least 1");
    }
    // The lower limit is tested just above, so together they leave 1 to 100 pieces.
    root.RefuseAbove("initialPlatformAmount", data.initialPlatformAmount, PiecesAheadBound);
    RefuseNonPositive(root, "trackPieceSize", data.trackPieceSize);
    CheckBricks(root, data);
    if (data.confettiBursts < 0) {
        root.Fail("confettiBursts", "must not be negative, got " + std::to_string(data.confettiBursts));
    }
    root.RefuseAbove("confettiBursts", data.confettiBursts, ConfettiBurstsBound);
    CheckCamera(root, data);
    // The start must lie strictly before the end, so [50, 140] passes and [50, 50] is refused: the
    // fade needs some distance to run over.
    if (!(data.fogRange.x >= 0.0f && data.fogRange.x < data.fogRange.y)) {
        root.Fail("fogRange", "expected [start, end] with 0 <= start < end");
    }
}

} // namespace

IngameSceneData LoadIngameSceneData(const std::filesystem::path& file) {
    const Engine::JsonFile json = Engine::JsonFile::Load(file);
    JsonRecord root = json.Root();
    IngameSceneData data;
    // Check is an overload set and cannot be passed by name to a template. The generic lambda puts
    // off the choice until the type of the record just read is known, so a new nested settings
    // type needs its own overload above.
    Engine::ReadChecked(root, data, [](const JsonRecord& record, const auto& read) { Check(record, read); });
    return data;
}

} // namespace Velmora
