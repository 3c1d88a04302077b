#pragma once

#include "engine/ui/UiTree.h"
#include "game/services/LeaderboardData.h"

namespace Velmora {

// One row of the leaderboard: a copy of the row template in the screen's tree, with its
// "usernameText" and "levelText" labels. Rows are made once and reused; a row is in use while
// it is shown.
class LeaderboardItemController {
public:
    // The row element row of tree, whose labels it finds by name.
    LeaderboardItemController(Engine::UiTree& tree, Engine::UiId row);

    bool Active() const { return (*tree)[row].visible; }
    void SetActive(bool active) { (*tree)[row].visible = active; }

    // Fills the row for rank indexRank (from 1): "#<rank>. <name>" and "Level: <level>", both
    // in the rank's colour for the first five; later ranks keep the colours they have.
    void OnSetup(int indexRank, const LeaderboardData& data);

    Engine::UiId Row() const { return row; }

private:
    Engine::UiTree* tree;
    Engine::UiId row;
    Engine::UiId usernameText;
    Engine::UiId levelText;
};

} // namespace Velmora
