#pragma once

#include <cstdint>
#include <string_view>

namespace Velmora {

enum class ViewType : int32_t {
    HOME_VIEW = 0,
    LEADERBOARD_VIEW = 1,
    LOADING_VIEW = 2,
    INGAME_VIEW = 3,
    REVIVE_VIEW = 4,
    ENDGAME_VIEW = 5,
};

std::string_view ToString(ViewType view);

} // namespace Velmora
