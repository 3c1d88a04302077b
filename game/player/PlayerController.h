#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/StaticEvent.h"
#include "game/levelplay/LevelConfiguration.h"
#include "game/player/PlayerState.h"

#include <memory>

namespace Velmora {

// The player's ball. This version holds the level's speeds and the ball's state; the
// motion, the input and the touch queries come with the player subsystem.
class PlayerController : public Engine::Behaviour<PlayerController> {
public:
    static PlayerController* Instance() { return instance.Get(); }
    static inline Engine::StaticEvent<Velmora::PlayerState> PlayerStateChanged;

    Velmora::PlayerState PlayerState() const { return playerState; }

    // Keeps the reference for the rest of the level.
    void SetPlayerParams(std::shared_ptr<const PlayerParamsConfiguration> playerParams) {
        playerParamsConfig = std::move(playerParams);
    }
    const PlayerParamsConfiguration* PlayerParams() const { return playerParamsConfig.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<PlayerController> instance;

    Velmora::PlayerState playerState = Velmora::PlayerState::Player_Prepare;
    std::shared_ptr<const PlayerParamsConfiguration> playerParamsConfig;
};

} // namespace Velmora
