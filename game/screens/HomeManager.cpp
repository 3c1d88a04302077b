/*
 * Checks the home backdrop's content, then plays it. The constructor refuses what the frame code
 * could not handle, Awake stores a first level before Start shows the screen that reads it, and
 * Start colours the pieces in child order. Update moves the holder, recycles a piece if one is
 * due, tests the ball for a touch and rolls it. Recycling relies on child order being row order,
 * with child 0 the next to fall behind. A new touch starts a colour task that runs on beside
 * Update.
 */
#include "game/screens/HomeManager.h"

#include "engine/content/ContentError.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/screens/ViewManager.h"
#include "game/services/PlayerPrefsKeys.h"

#include <cmath>
#include <string>
#include <utility>

namespace Velmora {
namespace {

// Room for a few colliders at once keeps the touch query from allocating.
constexpr size_t touchCapacity = 8;

void RefusePieces(const Engine::GameObject& holder, const std::string& file) {
    if (holder.ChildCount() == 0) {
        throw Engine::ContentError(file, "platformTrans", "holds no piece; the backdrop needs at least one");
    }
    std::vector<Engine::Collider*> colliders;
    for (size_t i = 0; i < holder.ChildCount(); ++i) {
        const Engine::GameObject& piece = holder.Child(i);
        const std::string where = "platformTrans.children[" + std::to_string(i) + "]";
        // ColorPiece colours the first sprite it finds in the piece; without one it would use up a
        // turn of the palette and show nothing.
        if (piece.GetComponentInChildren<Engine::SpriteRenderer>() == nullptr) {
            throw Engine::ContentError(file, where, "piece \"" + piece.Name() + "\" has no sprite to colour");
        }
        piece.GetComponentsInChildren(colliders);
        for (const Engine::Collider* collider : colliders) {
            // DetectWall reads the colour from the collider's own object, so a sprite elsewhere in
            // the piece is not enough.
            if (collider->Object().GetComponent<Engine::SpriteRenderer>() == nullptr) {
                throw Engine::ContentError(file, where,
                                           "the collider on \"" + collider->Object().Name() +
                                               "\" has no sprite on its object to give the ball its colour");
            }
        }
    }
}

void RefuseBall(const Engine::MeshRenderer* ball, const std::string& file) {
    if (ball == nullptr) {
        throw Engine::ContentError(file, "characterMeshRenderer", "no ball is given");
    }
    if (ball->GetMaterial() == nullptr) {
        throw Engine::ContentError(file, "characterMeshRenderer",
                                   "the ball has no material to take the colours");
    }
    // DetectWall queries every layer and takes the first hit, so no layer setting would keep the
    // ball's own collider out.
    if (ball->Object().GetComponentInChildren<Engine::Collider>(true) != nullptr) {
        throw Engine::ContentError(file, "characterMeshRenderer",
                                   "the ball carries a collider, which its own touch test would find");
    }
}

} // namespace

HomeManager::HomeManager(Settings settings)
    : wallColors(std::move(settings.wallColors)), platformTrans(settings.platformTrans),
      characterMeshRenderer(settings.characterMeshRenderer) {
    // Checks the member, because the vector in settings has already been moved from.
    if (wallColors.empty()) {
        throw Engine::ContentError(settings.homeFile, "wallColors", "the backdrop needs at least one colour");
    }
    const Engine::GameObject* holder = platformTrans.Get();
    if (holder == nullptr) {
        throw Engine::ContentError(settings.homeFile, "platformTrans", "no holder of the pieces is given");
    }
    RefusePieces(*holder, settings.homeFile);
    RefuseBall(characterMeshRenderer.Get(), settings.homeFile);
    touching.reserve(touchCapacity);
}

void HomeManager::Awake() {
    // The home screen shows the stored level: there is one from the very first launch on.
    if (!Engine::PlayerPrefs::HasKey(PlayerPrefsKeys::PPK_SAVED_LEVEL)) {
        Engine::PlayerPrefs::SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 1);
    }
}

void HomeManager::Start() {
    GetRuntime().GetClock().SetTargetFrameRate(TargetFrameRate);
    if (ViewManager* views = ViewManager::Instance()) {
        views->OnShowView(ViewType::HOME_VIEW);
    }
    if (Engine::GameObject* holder = platformTrans.Get()) {
        for (const auto& piece : holder->Children()) {
            ColorPiece(*piece);
        }
    }
}

void HomeManager::Update() {
    const float dt = Time().DeltaTime();
    if (Engine::GameObject* holder = platformTrans.Get()) {
        // At 25 units a second the row advances one 20-unit piece every 0.8 seconds, whatever the
        // frame rate. Recycling one piece a frame therefore keeps up unless frames stay longer
        // than that.
        holder->SetPosition(holder->Position() + Engine::Vector3(0.0f, 0.0f, -1.0f) * StreamSpeed * dt);
        RecyclePiece(*holder);
    }
    DetectWall();
    Spin(dt);
}

void HomeManager::ColorPiece(Engine::GameObject& piece) {
    if (auto* sprite = piece.GetComponentInChildren<Engine::SpriteRenderer>()) {
        // The index is in range because the constructor refuses an empty palette and the step
        // below wraps.
        sprite->SetColor(wallColors[static_cast<size_t>(wallColorIndex)]);
    }
    // With 3 colours the index runs 0, 1, 2, 0. Recycled pieces carry on from where Start stopped.
    wallColorIndex = wallColorIndex == static_cast<int32_t>(wallColors.size()) - 1 ? 0 : wallColorIndex + 1;
}

// One piece a frame at most: a long frame that pushes two past the line leaves the second
// for the next frame.
void HomeManager::RecyclePiece(Engine::GameObject& holder) {
    if (holder.ChildCount() == 0) {
        return;
    }
    Engine::GameObject& first = holder.Child(0);
    // Compares world z, since the holder does the moving and a piece's local position stays put
    // until it is recycled.
    if (first.Position().z > RecycleZ) {
        return;
    }
    const Engine::GameObject& last = holder.Child(holder.ChildCount() - 1);
    // Placed relative to the last piece, not to the line, so a late recycle leaves no gap. In an
    // unscaled row of 10 with the first at -30 and the last at 150, the first goes to 170.
    first.SetLocalPosition(last.LocalPosition() + Engine::Vector3(0.0f, 0.0f, PieceSpacing));
    // Keeps child order equal to row order; otherwise child 0 would no longer be the next piece to
    // fall behind.
    first.SetSiblingIndex(static_cast<int>(holder.ChildCount()) - 1);
    ColorPiece(first);
}

void HomeManager::DetectWall() {
    const Engine::MeshRenderer* ball = characterMeshRenderer.Get();
    if (ball == nullptr) {
        return;
    }
    // The radius is half the ball's world width, so it follows the object's scale.
    Engine::Physics::OverlapSphere(ball->Object().Position(), ball->WorldBounds().Extents().x,
                                   Engine::LayerMask::Everything, touching);
    // The last piece stays remembered while nothing is touched, so meeting the same piece again
    // starts no new blend.
    if (touching.empty()) {
        return;
    }
    Engine::GameObject& wall = touching.front()->Object();
    // Lingering in one piece blends once.
    if (currentDetectedWall == &wall) {
        return;
    }
    currentDetectedWall = &wall;
    if (const auto* sprite = wall.GetComponent<Engine::SpriteRenderer>()) {
        // The task takes the colour by value, so recolouring the piece during the blend does not
        // change its target.
        StartTask(CRSwitchingColor(sprite->GetColor()));
    }
}

// At 60 frames a second a step adds 2.5 degrees: 359 becomes 361.5 and is stored as 1.5.
void HomeManager::Spin(float dt) {
    // Kept within one turn, so that a long stay on the home screen keeps the roll smooth.
    localEulerAngles.x = std::fmod(localEulerAngles.x + SpinSpeed * dt, 360.0f);
    if (Engine::MeshRenderer* ball = characterMeshRenderer.Get()) {
        ball->Object().SetLocalEulerAngles(localEulerAngles);
    }
}

// A touch during a blend starts a second one from the half-blended colour; both write until
// each has ended.
Engine::Task HomeManager::CRSwitchingColor(Engine::Color endColor) {
    const Engine::MeshRenderer* ball = characterMeshRenderer.Get();
    if (ball == nullptr || ball->GetMaterial() == nullptr) {
        co_return;
    }
    const Engine::Color startColor = ball->GetMaterial()->GetMainColor();
    float t = 0.0f;
    while (t < ColorSwitchingTime) {
        // Time is added before the write. With frames of 0.1 seconds, t is 0.1, 0.2 and 0.3,
        // giving factors of 0.4, 0.8 and 1.2, the last limited to 1.
        t += Time().DeltaTime();
        // Fetched anew each frame, as the ball can go away while the task is suspended; the loop
        // then just runs out its time.
        if (const Engine::MeshRenderer* mesh = characterMeshRenderer.Get();
            mesh != nullptr && mesh->GetMaterial()) {
            // The factor is limited to 1, so the last step lands exactly on the end colour.
            mesh->GetMaterial()->SetMainColor(Engine::Lerp(startColor, endColor, t / ColorSwitchingTime));
        }
        co_await Engine::NextFrame();
    }
}

} // namespace Velmora
