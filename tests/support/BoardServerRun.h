#pragma once

#include "server/leaderboard/BoardStore.h"
#include "server/leaderboard/LeaderboardServer.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Velmora::Testing {

// velmora-leaderboard served in this process on a free loopback port, over the store given,
// on a clock the test moves, with its log lines kept. Its board takes the leaderboard double's
// codes, so that one test speaks to either the same way.
class BoardServerRun {
public:
    // When the clock starts: 2027-01-15 8:00:00 AM UTC.
    static constexpr int64_t StartMs = 1'800'000'000'000;

    // One board named boardName with the double's codes; a level at most every 20 s; no
    // write limit; pages of http://localhost:8000 may read.
    static Board::ServerSettings Settings(const std::string& boardName = "velmora");

    explicit BoardServerRun(std::unique_ptr<Board::BoardStore> store,
                            Board::ServerSettings settings = Settings());
    ~BoardServerRun();
    BoardServerRun(const BoardServerRun&) = delete;
    BoardServerRun& operator=(const BoardServerRun&) = delete;

    // "http://127.0.0.1:<port>/lb/"
    std::string BaseUrl() const;
    int Port() const { return port; }
    void Advance(std::chrono::milliseconds time) { nowMs += time.count(); }
    std::vector<std::string> LogLines() const;

private:
    std::atomic<int64_t> nowMs{StartMs};
    mutable std::mutex logging;
    std::vector<std::string> lines;
    Board::LeaderboardServer server;
    int port = 0;
    std::thread serving;
};

} // namespace Velmora::Testing
