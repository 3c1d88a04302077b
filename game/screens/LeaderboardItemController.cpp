/*
 * Fills one leaderboard row. The constructor looks up the row's two labels once and keeps their
 * ids, so OnSetup can run again with new data. The tree is held by pointer and must outlive the
 * controller.
 */
#include "game/screens/LeaderboardItemController.h"

#include <array>
#include <string>

namespace Velmora {
namespace {

// Ranks 1 to 5: red, yellow, blue, green, magenta.
constexpr std::array<Engine::Color, 5> RankColors{{{1.0f, 0.0f, 0.0f, 1.0f},
                                                   {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f},
                                                   {0.0f, 0.0f, 1.0f, 1.0f},
                                                   {0.0f, 1.0f, 0.0f, 1.0f},
                                                   {1.0f, 0.0f, 1.0f, 1.0f}}};

} // namespace

LeaderboardItemController::LeaderboardItemController(Engine::UiTree& screenTree, Engine::UiId rowElement)
    : tree(&screenTree), row(rowElement), usernameText(screenTree.FindIn(rowElement, "usernameText")),
      levelText(screenTree.FindIn(rowElement, "levelText")) {}

void LeaderboardItemController::OnSetup(int indexRank, const LeaderboardData& data) {
    (*tree)[row].rect.scale = {1.0f, 1.0f};
    // Both elements must carry a label, since text and colour are written straight into it.
    Engine::UiLabel& name = *(*tree)[usernameText].label;
    Engine::UiLabel& level = *(*tree)[levelText].label;
    name.text = "#" + std::to_string(indexRank) + ". " + data.Username();
    level.text = "Level: " + std::to_string(data.Level());
    // Ranks count from 1, so rank 1 takes RankColors[0]. From rank 6 on the labels keep the colour
    // they had.
    if (indexRank >= 1 && indexRank <= static_cast<int>(RankColors.size())) {
        name.color = RankColors[static_cast<std::size_t>(indexRank - 1)];
        level.color = name.color;
    }
}

} // namespace Velmora
