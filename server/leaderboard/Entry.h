#pragma once

#include <cstdint>
#include <string>

namespace Velmora::Board {

// One name's standing on a board: the best score it reached, with the seconds and text sent
// along with that score, and when it was entered or last raised.
struct Entry {
    std::string name;
    int64_t score = 0;
    int64_t seconds = 0;
    std::string text;
    int64_t dateMs = 0; // milliseconds since the epoch, UTC
};

// An entry with its place on the board, 0 for the best.
struct RankedEntry {
    Entry entry;
    int64_t rank = 0;
};

} // namespace Velmora::Board
