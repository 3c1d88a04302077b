// velmora-leaderboard: serves the game's leaderboard until SIGTERM or SIGINT, then answers
// the requests it has taken and ends.
#include "server/leaderboard/LeaderboardServer.h"
#include "server/leaderboard/OpenStore.h"
#include "server/leaderboard/ServerOptions.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    using namespace Velmora::Board;
    ParsedOptions parsed = ParseServerOptions(argc, argv);
    if (!parsed.options) {
        return parsed.exitStatus;
    }
    ServerOptions& options = *parsed.options;
    // The signals go to the thread that waits for them, never to a serving thread.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGTERM);
    sigaddset(&stopping, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    std::mutex writing;
    auto log = [&writing](const std::string& line) {
        const std::lock_guard lock(writing);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    try {
        LeaderboardServer server(options.settings, OpenStore(options.database), log);
        const int port = server.Bind(options.host, options.port);
        log(R"({"event":"listening","host":")" + options.host + R"(","port":)" + std::to_string(port) + "}");
        std::thread waiter([&server, &stopping, &log] {
            int signal = 0;
            sigwait(&stopping, &signal);
            log(R"({"event":"stopping","signal":)" + std::to_string(signal) + "}");
            server.Stop();
        });
        server.Serve();
        // Serve ends only through the waiter, unless listening failed: then wake the waiter.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        log(R"({"event":"stopped"})");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-leaderboard: %s\n", error.what());
        return 1;
    }
    return 0;
}
