#pragma once

namespace Velmora {

// The online leaderboard as the game flow sees it.
class LeaderboardService {
public:
    virtual ~LeaderboardService() = default;
    // Submits the stored user name with the stored level.
    virtual void SetPlayerLeaderboardData() = 0;
};

// The game without a leaderboard: nothing is submitted.
class NullLeaderboardService final : public LeaderboardService {
public:
    void SetPlayerLeaderboardData() override {}
};

} // namespace Velmora
