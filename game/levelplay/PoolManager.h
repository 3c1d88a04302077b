#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/math/Math.h"
#include "game/levelplay/BallController.h"
#include "game/levelplay/ColorPlatformController.h"
#include "game/levelplay/LevelConfiguration.h"
#include "game/levelplay/PlatformController.h"
#include "game/levelplay/PlatformTemplateConfiguration.h"
#include "game/levelplay/WallController.h"

#include <vector>

namespace Velmora {

// The pool of the track pieces of the "Ingame" scene. A piece is free when it is switched
// off; a request returns the first free piece of its kind, or a new one from the kind's
// template when none is free. Pieces are never destroyed during play.
class PoolManager : public Engine::Behaviour<PoolManager> {
public:
    struct Templates {
        Engine::Ref<BuilderBallController> builderBallControllerTemplate;
        Engine::Ref<DestroyerBallController> destroyerBallControllerTemplate;
        Engine::Ref<ColorPlatformController> colorPlatformControllerTemplate;
        Engine::Ref<WallController> wallControllerTemplate;
        std::vector<PlatformTemplateConfiguration> platformTemplateConfigurations;
    };

    PoolManager() = default;
    explicit PoolManager(Templates pieceTemplates) : templates(std::move(pieceTemplates)) {}

    static PoolManager* Instance() { return instance.Get(); }

    // Every get returns a switched-off piece; the caller places it and switches it on.
    // Null only when the scene set no template for the kind (reported on stderr).
    BuilderBallController* GetBuilderBallController();
    DestroyerBallController* GetDestroyerBallController();
    ColorPlatformController* GetColorPlatformController();
    WallController* GetWallController();
    // Picks one template of the difficulty at random, then reuses a free tile made from
    // that template (same platformID) or makes a new one. Null when the difficulty has no
    // templates (authored data is checked for that at load).
    PlatformController* GetPlatformController(PlatformDifficulty platformDifficulty);

    // Makes, before the track is laid, every tile and ball the plan can have in play at once:
    // for each difficulty, as many tiles of each of its templates as it has tiles in the plan,
    // up to piecesInPlay, and balls for piecesInPlay tiles of the most points. Tiles are picked
    // at random, so a pool grown on demand would make a piece, a frame's hitch, whenever a
    // longer run of one template than ever before came up, however long it had been rolling.
    void Reserve(const std::vector<PlatformParamsConfiguration>& plan, size_t piecesInPlay);

    // The full size of the colour strip template's render bounds; z is the track step.
    Engine::Vector3 GetPlatformSize() const;

    // Everything made so far, in creation order.
    const std::vector<Engine::Ref<BuilderBallController>>& BuilderBalls() const {
        return builderBalls.Instances();
    }
    const std::vector<Engine::Ref<DestroyerBallController>>& DestroyerBalls() const {
        return destroyerBalls.Instances();
    }
    const std::vector<Engine::Ref<ColorPlatformController>>& ColorPlatforms() const {
        return colorPlatforms.Instances();
    }
    const std::vector<Engine::Ref<WallController>>& Walls() const { return walls.Instances(); }
    const std::vector<Engine::Ref<PlatformController>>& Platforms() const { return platforms.Instances(); }

    // How each kind's pool has been used: made, reused and in use now.
    Engine::PoolCounts BuilderBallCounts() const { return builderBalls.Counts(); }
    Engine::PoolCounts DestroyerBallCounts() const { return destroyerBalls.Counts(); }
    Engine::PoolCounts ColorPlatformCounts() const { return colorPlatforms.Counts(); }
    Engine::PoolCounts WallCounts() const { return walls.Counts(); }
    Engine::PoolCounts PlatformCounts() const { return platforms.Counts(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T>
    T* Get(Engine::ObjectPool<T>& pool, const Engine::Ref<T>& pieceTemplate, const char* kind);
    template <class T>
    void MakeUpTo(Engine::ObjectPool<T>& pool, const Engine::Ref<T>& pieceTemplate, size_t count);

    static inline Engine::Ref<PoolManager> instance;

    Templates templates;
    // The pieces are owned by the scene; a piece is free when it is switched off. A tile is
    // judged by its own flag, as it has always been: tiles are top-level objects, where the
    // two rules agree.
    Engine::ObjectPool<BuilderBallController> builderBalls{Engine::SwitchedOffInHierarchy};
    Engine::ObjectPool<DestroyerBallController> destroyerBalls{Engine::SwitchedOffInHierarchy};
    Engine::ObjectPool<ColorPlatformController> colorPlatforms{Engine::SwitchedOffInHierarchy};
    Engine::ObjectPool<WallController> walls{Engine::SwitchedOffInHierarchy};
    Engine::ObjectPool<PlatformController> platforms{Engine::SwitchedOffItself};
};

} // namespace Velmora
