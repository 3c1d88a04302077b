/*
 * Runs the server on a thread of the test process, from construction to destruction. The server
 * calls back for the time and for each log line, so the clock is atomic and the lines are guarded
 * by a mutex.
 */
#include "tests/support/BoardServerRun.h"

#include "tests/support/DreamloDouble.h"

namespace Velmora::Testing {

Board::ServerSettings BoardServerRun::Settings(const std::string& boardName) {
    Board::ServerSettings settings;
    settings.boards.push_back({boardName, DreamloDouble::WriteCode, DreamloDouble::ReadCode});
    settings.corsOrigins = {"http://localhost:8000"};
    settings.rule.shortestLevel = std::chrono::seconds(20);
    settings.writeRate.perMinute = 0.0;
    settings.threads = 4;
    // The game's client keeps its connection: a test's server stops sooner.
    settings.keepAliveSeconds = 1;
    return settings;
}

BoardServerRun::BoardServerRun(std::unique_ptr<Board::BoardStore> store, Board::ServerSettings settings)
    : server(
          std::move(settings), std::move(store),
          [this](const std::string& line) {
              const std::lock_guard lock(logging);
              lines.push_back(line);
          },
          [this] { return nowMs.load(); }),
      port(server.Bind("127.0.0.1", 0)), serving([this] { server.Serve(); }) {}

BoardServerRun::~BoardServerRun() {
    // Stop comes first, since join waits for Serve to return.
    server.Stop();
    serving.join();
}

std::string BoardServerRun::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port) + "/lb/";
}

std::vector<std::string> BoardServerRun::LogLines() const {
    const std::lock_guard lock(logging);
    return lines;
}

} // namespace Velmora::Testing
