#pragma once

#include <cstdint>
#include <string_view>

namespace Velmora {

enum class IngameState : int32_t {
    Ingame_Playing = 0,
    Ingame_Revive = 1,
    Ingame_GameOver = 2,
    Ingame_CompleteLevel = 3,
};

constexpr std::string_view ToString(IngameState state) {
    switch (state) {
    case IngameState::Ingame_Playing:
        return "Ingame_Playing";
    case IngameState::Ingame_Revive:
        return "Ingame_Revive";
    case IngameState::Ingame_GameOver:
        return "Ingame_GameOver";
    case IngameState::Ingame_CompleteLevel:
        return "Ingame_CompleteLevel";
    }
    return "?";
}

} // namespace Velmora
