/*
 * Hands out the track's pieces, reusing switched-off ones and building from templates when none is
 * free. The four single-template kinds share one generic request, while tiles first draw a
 * template at random and then look for a free tile that matches it. Reserve fills the tile and
 * ball pools ahead of play by the same matching rules, so it has to run before the track is laid
 * to be of use. Strips and walls are not reserved and are made on demand.
 */
#include "game/levelplay/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/Singleton.h"
#include "game/levelplay/PointController.h"

#include <algorithm>
#include <string>

namespace Velmora {
namespace {

using TileTemplates = std::vector<Engine::Ref<PlatformController>>;

// Templates of one group that share an id count as one: the first of them is the one made.
TileTemplates::const_iterator FirstWithId(const TileTemplates& candidates, const std::string& id) {
    return std::find_if(candidates.begin(), candidates.end(),
                        [&](const Engine::Ref<PlatformController>& t) { return t->PlatformID() == id; });
}

// The balls a tile spawns: one per point on its switched-on objects.
struct BallCounts {
    size_t builders = 0;
    size_t destroyers = 0;
};

// Splits the points the way PlatformController::OnSetup does: it asks for them with the same call,
// without the flag that Awake passes, and counts whatever is not a builder point as a destroyer.
// The two must stay in step, or Reserve makes the wrong number of balls.
BallCounts BallsOf(const PlatformController& tile) {
    std::vector<PointController*> points;
    tile.Object().GetComponentsInChildren(points);
    const auto builders = std::count_if(points.begin(), points.end(), [](const PointController* point) {
        return point->PointType() == PointType::Builder_Ball_Point;
    });
    return {static_cast<size_t>(builders), points.size() - static_cast<size_t>(builders)};
}

} // namespace

void PoolManager::Awake() {
    ClaimSceneInstance(instance, *this, GetRuntime());
}

void PoolManager::OnDestroy() {
    ReleaseSceneInstance(instance, *this);
}

template <class T>
void PoolManager::MakeUpTo(Engine::ObjectPool<T>& pool, const Engine::Ref<T>& pieceTemplate, size_t count) {
    // The count covers pieces in use as well as free ones, so a pool already at the target gains
    // nothing and none is ever removed. A kind without a template is skipped.
    while (pieceTemplate && pool.Instances().size() < count) {
        pool.Make(GetRuntime(), *pieceTemplate, Engine::Vec3::Zero);
    }
}

template <class T>
T* PoolManager::Get(Engine::ObjectPool<T>& pool, const Engine::Ref<T>& pieceTemplate, const char* kind) {
    T* piece = pool.Take(GetRuntime(), pieceTemplate.Get(), Engine::Vec3::Zero);
    if (piece == nullptr) {
        Engine::ReportError("the pool has no " + std::string(kind) + " template");
    }
    return piece;
}

BuilderBallController* PoolManager::GetBuilderBallController() {
    return Get(builderBalls, templates.builderBallControllerTemplate, "builder ball");
}

DestroyerBallController* PoolManager::GetDestroyerBallController() {
    return Get(destroyerBalls, templates.destroyerBallControllerTemplate, "destroyer ball");
}

ColorPlatformController* PoolManager::GetColorPlatformController() {
    return Get(colorPlatforms, templates.colorPlatformControllerTemplate, "colour strip");
}

WallController* PoolManager::GetWallController() {
    return Get(walls, templates.wallControllerTemplate, "wall");
}

// Only the first group of this difficulty is searched. Unlike the other gets, a null here goes
// unreported, so the caller has to handle it.
PlatformController* PoolManager::GetPlatformController(PlatformDifficulty platformDifficulty) {
    const auto& configs = templates.platformTemplateConfigurations;
    const auto config =
        std::find_if(configs.begin(), configs.end(), [&](const PlatformTemplateConfiguration& c) {
            return c.PlatformDifficulty() == platformDifficulty;
        });
    if (config == configs.end() || config->PlatformControllerTemplates().empty()) {
        return nullptr;
    }
    const auto& candidates = config->PlatformControllerTemplates();
    // The pick comes first: a free tile of another template does not satisfy this request.
    const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
    const std::string& id = candidates[static_cast<size_t>(index)]->PlatformID();

    // With ids A, B, A, a pick of index 2 gives id A and, if no such tile is free, makes one from
    // index 0. The search cannot fail, as the id came from this same list.
    return platforms.Take(GetRuntime(), FirstWithId(candidates, id)->Get(), Engine::Vec3::Zero,
                          [&](const PlatformController& tile) {
                              // The difficulty is compared too, since templates of two groups may
                              // carry the same id.
                              return tile.PlatformDifficulty() == platformDifficulty &&
                                     tile.PlatformID() == id;
                          });
}

void PoolManager::Reserve(const std::vector<PlatformParamsConfiguration>& plan, size_t piecesInPlay) {
    BallCounts mostBalls;
    for (const PlatformTemplateConfiguration& config : templates.platformTemplateConfigurations) {
        const PlatformDifficulty difficulty = config.PlatformDifficulty();
        const auto inPlan =
            std::count_if(plan.begin(), plan.end(), [&](const PlatformParamsConfiguration& p) {
                return p.PlatformDifficulty() == difficulty;
            });
        // With piecesInPlay at 8, a difficulty with 12 entries in the plan gets 8 tiles of each
        // template, and one with 3 entries gets 3. One with none skips the loop below, so its
        // templates do not raise the ball counts either.
        const size_t tiles = std::min(static_cast<size_t>(inPlan), piecesInPlay);
        const TileTemplates& candidates = config.PlatformControllerTemplates();
        for (auto candidate = candidates.begin(); tiles > 0 && candidate != candidates.end(); ++candidate) {
            const std::string& id = (*candidate)->PlatformID();
            if (FirstWithId(candidates, id) != candidate) {
                continue;
            }
            // Tiles left from an earlier call count towards the target, so a repeated call only
            // makes up the difference.
            const auto& made = platforms.Instances();
            auto madeOfTemplate =
                static_cast<size_t>(std::count_if(made.begin(), made.end(), [&](const auto& tile) {
                    return tile && tile->PlatformDifficulty() == difficulty && tile->PlatformID() == id;
                }));
            for (; madeOfTemplate < tiles; ++madeOfTemplate) {
                platforms.Make(GetRuntime(), **candidate, Engine::Vec3::Zero);
            }
            const BallCounts balls = BallsOf(**candidate);
            // The two maxima are taken apart and may come from different templates: 6 builders
            // with 1 destroyer and 2 with 5 give 6 and 5, enough for any mix of tiles.
            mostBalls.builders = std::max(mostBalls.builders, balls.builders);
            mostBalls.destroyers = std::max(mostBalls.destroyers, balls.destroyers);
        }
    }
    const size_t tilesInPlay = std::min(plan.size(), piecesInPlay);
    MakeUpTo(builderBalls, templates.builderBallControllerTemplate, tilesInPlay * mostBalls.builders);
    MakeUpTo(destroyerBalls, templates.destroyerBallControllerTemplate, tilesInPlay * mostBalls.destroyers);
}

// Measured on the template, so it works before any strip is made. The size is zero when the
// template or its renderer is absent.
Engine::Vector3 PoolManager::GetPlatformSize() const {
    const ColorPlatformController* strip = templates.colorPlatformControllerTemplate.Get();
    const Engine::MeshRenderer* renderer =
        strip ? strip->Object().GetComponent<Engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->WorldBounds().size : Engine::Vec3::Zero;
}

} // namespace Velmora
