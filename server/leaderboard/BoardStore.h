#pragma once

#include "server/leaderboard/Entry.h"
#include "server/leaderboard/RaiseRule.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Velmora::Board {

// A database that failed (cannot open, lost its connection, a full disk): the request it
// served is answered as unavailable, and the server goes on.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the boards are kept: one entry per name and board. Every operation may be called from
// many threads at once; each throws StoreError when the database fails.
class BoardStore {
public:
    virtual ~BoardStore() = default;
    // Judges entry (its dateMs is now) against the name's standing and stores it when the
    // verdict says so, as one transaction: two writes of one name never both pass the rule.
    // A stored entry is durable when this returns.
    virtual Verdict Submit(std::string_view board, const Entry& entry, const RaiseRule& rule) = 0;
    // The entries from place skip on, at most take of them: highest score first, then fewest
    // seconds, then by name.
    virtual std::vector<RankedEntry> Top(std::string_view board, int64_t skip, int64_t take) = 0;
    virtual std::optional<RankedEntry> Named(std::string_view board, std::string_view name) = 0;
    // Throws when the database does not answer.
    virtual void Ping() = 0;
};

} // namespace Velmora::Board
