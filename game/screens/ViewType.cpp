/*
 * Gives the name of a screen type, as the view_shown event reports it; a number outside 0 to 5
 * cast to ViewType comes out as "?".
 */
#include "game/screens/ViewType.h"

namespace Velmora {

std::string_view ToString(ViewType view) {
    switch (view) {
    case ViewType::HOME_VIEW:
        return "HOME_VIEW";
    case ViewType::LEADERBOARD_VIEW:
        return "LEADERBOARD_VIEW";
    case ViewType::LOADING_VIEW:
        return "LOADING_VIEW";
    case ViewType::INGAME_VIEW:
        return "INGAME_VIEW";
    case ViewType::REVIVE_VIEW:
        return "REVIVE_VIEW";
    case ViewType::ENDGAME_VIEW:
        return "ENDGAME_VIEW";
    }
    return "?";
}

} // namespace Velmora
