#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Velmora {

// One entry of the leaderboard: a player's name and, as the score, the level reached.
class LeaderboardData {
public:
    const std::string& Username() const { return username; }
    int32_t Level() const { return level; }
    void SetUsername(std::string name) { username = std::move(name); }
    void SetLevel(int32_t reached) { level = reached; }

private:
    std::string username;
    int32_t level = 0;
};

// The board's order: the higher level first. Compare answers 1 when x comes after y, -1 when
// before, 0 for the same level.
class LeaderboardDataComparer {
public:
    int Compare(const LeaderboardData& dataX, const LeaderboardData& dataY) const {
        if (dataX.Level() < dataY.Level()) {
            return 1;
        }
        return dataX.Level() > dataY.Level() ? -1 : 0;
    }
};

} // namespace Velmora
