/*
 * Numbers the six screens and lists their names in the same order. The numbers start at 0 without
 * gaps because ViewManager uses them as array indexes.
 */
#pragma once

#include "game/common/EnumNames.h"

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

inline constexpr EnumNames<ViewType, 6> ViewTypeNames{
    {{"HOME_VIEW", "LEADERBOARD_VIEW", "LOADING_VIEW", "INGAME_VIEW", "REVIVE_VIEW", "ENDGAME_VIEW"}}};

constexpr std::string_view ToString(ViewType view) {
    return ViewTypeNames.Of(view);
}

} // namespace Velmora
