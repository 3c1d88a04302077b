#pragma once

#include "engine/core/StaticEvent.h"
#include "game/common/EnumNames.h"

#include <cstdint>
#include <string_view>

namespace Velmora {

enum class IngameState : int32_t {
    Ingame_Playing = 0,
    Ingame_Revive = 1,
    Ingame_GameOver = 2,
    Ingame_CompleteLevel = 3,
};

inline constexpr EnumNames<IngameState, 4> IngameStateNames{
    {"Ingame_Playing", "Ingame_Revive", "Ingame_GameOver", "Ingame_CompleteLevel"}};

constexpr std::string_view ToString(IngameState value) {
    return IngameStateNames.Of(value);
}

// The game flow's announcements. The flow (levelplay/) raises them; the player listens
// without knowing the flow.
class IngameEvents {
public:
    // Each change of state, with whether this level's one revive has been used.
    static inline Engine::StaticEvent<IngameState, bool> IngameStateChanged;
};

} // namespace Velmora
