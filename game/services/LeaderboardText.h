#pragma once

#include "game/services/LeaderboardData.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Velmora {

// The leaderboard service's board text: lines split at line feeds (empty ones dropped), each
// "name|level|…" with further fields ignored.

// The entries best first, the first maxUsers of them (-1: all). Entries of one level come in no
// fixed order. A line without a level, or whose level is no whole 32-bit number, is skipped: one
// bad line costs that line, not the board.
std::vector<LeaderboardData> ParseLeaderboard(std::string_view text, int32_t maxUsers);

// The text up to and with its last line feed: of a board cut at a size limit, the lines that
// came whole (the board comes best first, so these are its best).
std::string_view CompleteLines(std::string_view text);

// Whether a line's name is username exactly (case and every character). With the debug log on,
// each line looked at writes its name and username there (as excerpts), the check's debug line.
bool LeaderboardHasName(std::string_view text, std::string_view username);

} // namespace Velmora
