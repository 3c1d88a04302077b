#include "game/bot/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/common/Layers.h"
#include "game/levelplay/PoolManager.h"
#include "game/player/FingerTravel.h"
#include "game/player/PlayerController.h"

#include <cmath>

namespace Velmora {
namespace {

constexpr float lookAhead = 40.0f;
constexpr float laneStep = 1.0f;
constexpr float trackHalfWidth = 4.5f;
// How near (in x) a thing must be to a lane to count for it.
constexpr float reach = 1.5f;
// The share of the way to the chosen lane the ball is steered each frame.
constexpr float approach = 0.2f;

// Weight of a thing dz ahead at dx from the lane: near things count most.
float Weight(float dx, float dz) {
    if (std::abs(dx) > reach || dz < 0.0f || dz > lookAhead) {
        return 0.0f;
    }
    return (1.0f - std::abs(dx) / reach) * (1.0f - dz / lookAhead);
}

} // namespace

Autoplay::Autoplay(Style playStyle, Revive reviveChoice, const Engine::Clock& frameClock,
                   const Engine::AdCover* adCover, const Engine::Vector2& screen)
    : InputBackend(screen), style(playStyle), buttons{"OnClickPlayButton", ""}, clock(frameClock),
      cover(adCover), abandonVideos(reviveChoice == Revive::Abandon) {
    if (reviveChoice != Revive::Wait) {
        buttons[1] = reviveChoice == Revive::Decline ? "OnClickCloseButton" : "OnClickReviveButton";
        buttonCount = 2;
    }
}

bool Autoplay::HandleAd(Engine::PointerState& pointer) {
    if (cover == nullptr || !cover->Covering()) {
        return false;
    }
    static constexpr std::string_view closeAd[] = {"OnClickCloseAdButton"};
    const bool closeNow =
        cover->WatchedToEnd() || (abandonVideos && cover->Kind() == Engine::AdKind::Rewarded);
    // Real time: game time stands still behind an ad.
    presser.Step(closeNow ? std::span(closeAd) : std::span<const std::string_view>(),
                 clock.UnscaledDeltaTime(), pointer);
    return true;
}

void Autoplay::GatherBalls(const Engine::Vector3& ball) {
    builders.clear();
    destroyers.clear();
    PoolManager* pool = PoolManager::Instance();
    if (pool == nullptr) {
        return;
    }
    // Only the balls within the look-ahead can weigh on a lane.
    const auto ahead = [&](const Engine::GameObject& object, std::vector<Engine::Vector3>& into) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        const Engine::Vector3 p = object.Position();
        if (const float dz = p.z - ball.z; dz >= 0.0f && dz <= lookAhead) {
            into.push_back(p);
        }
    };
    for (const auto& builder : pool->BuilderBalls()) {
        if (builder) {
            ahead(builder->Object(), builders);
        }
    }
    for (const auto& destroyer : pool->DestroyerBalls()) {
        if (destroyer) {
            ahead(destroyer->Object(), destroyers);
        }
    }
}

float Autoplay::LaneScore(float laneX, const Engine::Vector3& ball) const {
    // Careful play wants builders and fears hazards; reckless play the other way round.
    const float builderSign = style == Style::Careful ? 1.0f : -1.0f;
    const float hazardSign = style == Style::Careful ? -3.0f : 3.0f;
    float score = 0.0f;
    for (const Engine::Vector3& p : builders) {
        score += builderSign * Weight(p.x - laneX, p.z - ball.z);
    }
    for (const Engine::Vector3& p : destroyers) {
        score += hazardSign * Weight(p.x - laneX, p.z - ball.z);
    }
    for (const Engine::Collider* obstacle : obstacles) {
        const Engine::Vector3 p = obstacle->ClosestPoint({laneX, ball.y, ball.z + lookAhead * 0.25f});
        score += hazardSign * Weight(p.x - laneX, p.z - ball.z);
    }
    // A slight pull to the middle keeps a bot with nothing to chase off the edges.
    return score - 0.01f * std::abs(laneX);
}

float Autoplay::ChooseLane(const Engine::Vector3& ball) {
    Engine::Physics::OverlapBox({0.0f, 1.0f, ball.z + lookAhead * 0.5f}, {6.0f, 4.0f, lookAhead * 0.5f},
                                Engine::IdentityRotation, Engine::LayerMask::Of(Layers::Obstacle), obstacles);
    GatherBalls(ball);
    float bestX = ball.x;
    float bestScore = LaneScore(ball.x, ball);
    for (float x = -trackHalfWidth; x <= trackHalfWidth; x += laneStep) {
        if (const float score = LaneScore(x, ball); score > bestScore + 0.05f) {
            bestScore = score;
            bestX = x;
        }
    }
    return bestX;
}

void Autoplay::ReadEvents(Engine::PointerState& pointer) {
    if (HandleAd(pointer)) {
        return;
    }
    const PlayerController* player = PlayerController::Instance();
    const Engine::Camera* camera = Engine::Camera::Main();
    // A press during a stand-still (after a revive) would go unseen: wait for control.
    if (player == nullptr || camera == nullptr || player->PlayerState() != PlayerState::Player_Living ||
        player->IsStopControl()) {
        if (fingerDown) {
            pointer.Apply({Engine::PointerAction::Up, pointer.Position()});
            fingerDown = false;
            return;
        }
        presser.Step(std::span(buttons.data(), buttonCount), clock.UnscaledDeltaTime(), pointer);
        return;
    }
    const Engine::Vector2 centre = ScreenSize() * 0.5f;
    if (!fingerDown) {
        // A new press steers nothing in its own frame; the drags that follow do.
        pointer.Apply({Engine::PointerAction::Down, centre});
        fingerDown = true;
        return;
    }
    const Engine::Vector3 ball = player->Object().Position();
    const PlayerParamsConfiguration* params = player->PlayerParams();
    const float steering = params != nullptr ? params->PlayerSteeringSpeed() : 0.0f;
    const float dt = clock.DeltaTime();
    const float worldPerPixel = FingerWorldPerPixel(*camera, ScreenSize());
    if (steering <= 0.0f || dt <= 0.0f || worldPerPixel <= 0.0f) {
        return;
    }
    // The ball moves by the finger's travel in world units × steering × the reference step:
    // drag exactly that far.
    const float wanted = ChooseLane(ball) - ball.x;
    const float fingerTravel = wanted * approach / (steering * PlayerController::SteeringReferenceStep);
    const Engine::Vector2 at = pointer.Position();
    const float nextX = at.x + fingerTravel / worldPerPixel;
    if (nextX < 0.0f || nextX > ScreenSize().x) {
        // Out of screen: lift the finger and press again in the middle.
        pointer.Apply({Engine::PointerAction::Up, at});
        fingerDown = false;
        return;
    }
    pointer.Apply({Engine::PointerAction::Move, {nextX, at.y}});
}

} // namespace Velmora
