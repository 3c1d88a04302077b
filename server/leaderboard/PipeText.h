#pragma once

#include "server/leaderboard/Entry.h"

#include <string>
#include <vector>

namespace Velmora::Board {

// The board's lines as its clients read them: "name|score|seconds|text|date|place\n" each,
// the date as "M/D/YYYY h:mm:ss AM" in UTC.
std::string PipeText(const std::vector<RankedEntry>& entries);

std::string PipeDate(int64_t dateMs);

} // namespace Velmora::Board
