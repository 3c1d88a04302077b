#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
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
        return listBuilderBallController;
    }
    const std::vector<Engine::Ref<DestroyerBallController>>& DestroyerBalls() const {
        return listDestroyerBallController;
    }
    const std::vector<Engine::Ref<ColorPlatformController>>& ColorPlatforms() const {
        return listColorPlatformController;
    }
    const std::vector<Engine::Ref<WallController>>& Walls() const { return listWallController; }
    const std::vector<Engine::Ref<PlatformController>>& Platforms() const { return listPlatformController; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T>
    T* Get(std::vector<Engine::Ref<T>>& list, const Engine::Ref<T>& pieceTemplate, const char* kind);
    template <class T>
    T* Make(std::vector<Engine::Ref<T>>& list, const T& pieceTemplate);
    template <class T>
    void MakeUpTo(std::vector<Engine::Ref<T>>& list, const Engine::Ref<T>& pieceTemplate, size_t count);

    static inline Engine::Ref<PoolManager> instance;

    Templates templates;
    // The pieces are owned by the scene; the pool lists them, in creation order.
    std::vector<Engine::Ref<BuilderBallController>> listBuilderBallController;
    std::vector<Engine::Ref<DestroyerBallController>> listDestroyerBallController;
    std::vector<Engine::Ref<ColorPlatformController>> listColorPlatformController;
    std::vector<Engine::Ref<WallController>> listWallController;
    std::vector<Engine::Ref<PlatformController>> listPlatformController;
};

} // namespace Velmora
