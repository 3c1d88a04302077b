#pragma once

#include "game/services/LeaderboardData.h"

#include <functional>
#include <string>
#include <vector>

namespace Velmora {

// The online leaderboard as the game flow and the leaderboard screen see it. The operations
// with a callback answer later, on the main thread; an empty callback is not called.
class LeaderboardService {
public:
    using ConnectedCallback = std::function<void(bool isConnected)>;
    using ExistsCallback = std::function<void(bool isExists)>;
    using BoardCallback = std::function<void(std::vector<LeaderboardData> board)>;
    using SubmittedCallback = std::function<void()>;

    virtual ~LeaderboardService() = default;
    // Whether this copy of the game has a board at all (its deployment names one).
    virtual bool HasBoard() const = 0;
    // Whether the player has chosen a name (a non-empty one is stored).
    virtual bool IsSetUsername() const = 0;
    // Whether the service answers.
    virtual void CheckConnectedToDreamloServices(ConnectedCallback callback) = 0;
    // Whether username is taken on the board. A board that cannot be read counts as taken.
    virtual void CheckUsernameExists(std::string username, ExistsCallback callback) = 0;
    // The board, best first, cut to the service's limit; empty when it cannot be read.
    virtual void GetPlayerLeaderboardData(BoardCallback callback) = 0;
    // Submits the stored user name with the stored level; onAnswered runs once the service
    // has answered (or failed to), so that a board read after it holds the entry.
    virtual void SetPlayerLeaderboardData(SubmittedCallback onAnswered = {}) = 0;
};

// The game without a leaderboard: nothing is submitted, no name is stored, and every question
// is answered at once as an unreachable service would answer it.
class NullLeaderboardService final : public LeaderboardService {
public:
    bool HasBoard() const override { return false; }
    bool IsSetUsername() const override { return false; }
    void CheckConnectedToDreamloServices(ConnectedCallback callback) override { Answer(callback, false); }
    void CheckUsernameExists(std::string /*username*/, ExistsCallback callback) override {
        Answer(callback, true);
    }
    void GetPlayerLeaderboardData(BoardCallback callback) override {
        Answer(callback, std::vector<LeaderboardData>{});
    }
    void SetPlayerLeaderboardData(SubmittedCallback onAnswered = {}) override {
        if (onAnswered) {
            onAnswered();
        }
    }

private:
    template <class Callback, class Value>
    static void Answer(const Callback& callback, Value value) {
        if (callback) {
            callback(std::move(value));
        }
    }
};

} // namespace Velmora
