#pragma once

#include "server/leaderboard/BoardStore.h"
#include "server/leaderboard/RaiseRule.h"
#include "server/leaderboard/WriteRateLimit.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Velmora::Board {

// A board the server keeps, with the two codes that reach it.
struct BoardCodes {
    std::string name;
    std::string writeCode;
    std::string readCode;
};

struct ServerSettings {
    std::vector<BoardCodes> boards;
    // The web origins whose pages may read the answers ("https://game.example"), "*" for any.
    std::vector<std::string> corsOrigins;
    // Reverse proxies whose X-Forwarded-For names the address a request came from.
    std::vector<std::string> trustedProxies;
    RaiseRule rule;
    WriteRate writeRate;
    // The most lines a read answers.
    int64_t mostRead = 1000;
    // A kept-alive connection holds its thread while it idles (keepAliveSeconds).
    std::size_t threads = 32;
    // Requests over these are refused before they reach a board.
    std::size_t mostTargetBytes = 1024;
    std::size_t mostHeaders = 64;
    // How long an idle connection is kept open; stopping waits for idle connections this long.
    int keepAliveSeconds = 5;
};

// The leaderboard service over HTTP: the boards' add and read requests, "/health", access
// logs and CORS. Written lines are one JSON object each; no code ever appears in one.
class LeaderboardServer {
public:
    using LogSink = std::function<void(const std::string& line)>;
    // Milliseconds since the epoch.
    using Clock = std::function<int64_t()>;

    LeaderboardServer(ServerSettings serverSettings, std::unique_ptr<BoardStore> boards, LogSink logSink,
                      Clock now = SystemClock);
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Listens on host:port (0: a free port) and returns the port; throws std::runtime_error.
    int Bind(const std::string& host, int port);
    // Serves until Stop; the requests being served are answered first.
    void Serve();
    // May be called from any thread, before or during Serve.
    void Stop();

    static int64_t SystemClock();

private:
    struct Match;

    void Answer(const httplib::Request& request, httplib::Response& response);
    void AnswerBoard(const httplib::Request& request, httplib::Response& response);
    void AnswerHealth(httplib::Response& response);
    void AllowOrigin(const httplib::Request& request, httplib::Response& response) const;
    Match FindBoard(const std::string& code) const;
    std::string ClientAddress(const httplib::Request& request) const;
    void LogAccess(const httplib::Request& request, const httplib::Response& response);
    void LogError(const std::string& what);

    ServerSettings settings;
    std::unique_ptr<BoardStore> store;
    LogSink log;
    Clock clock;
    WriteRateLimit writeLimit;
    std::unique_ptr<httplib::Server> server;
    std::atomic<bool> serving = false;
    std::atomic<bool> stopping = false;
    std::atomic<bool> done = false;
};

} // namespace Velmora::Board
