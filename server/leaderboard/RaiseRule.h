#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Velmora::Board {

// The write code ships in every copy of the game, so anyone can send any score: the board only
// takes a score a player could have reached. A name climbs one level at a time, no sooner than
// the shortest level can be played; a new name may enter at any level (the game registers a
// name with the level it has reached).
struct RaiseRule {
    // Below the quickest level the game's content allows (the autoplay bot finishes the first,
    // slowest-rolling levels in about 16 s).
    std::chrono::milliseconds shortestLevel{std::chrono::seconds(10)};
};

// The stored standing of a name, as the rule sees it.
struct Standing {
    int64_t score = 0;
    int64_t dateMs = 0;
};

enum class Verdict {
    Enter,         // a new name: stored
    Raise,         // one level up, in time: stored
    Keep,          // no higher than stored: the higher one stays, nothing changes
    RefuseJump,    // more than one level up at once
    RefuseTooSoon, // one level up, sooner than a level can be played
};

Verdict Judge(const std::optional<Standing>& current, int64_t score, int64_t nowMs, const RaiseRule& rule);

bool Stores(Verdict verdict);
bool Refuses(Verdict verdict);
// The answer's text for a refusal.
std::string_view RefusalText(Verdict verdict);

} // namespace Velmora::Board
