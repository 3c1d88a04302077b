#include "tests/support/BoardBackends.h"

#include "server/leaderboard/SqliteStore.h"

#include <atomic>

namespace Velmora::Testing {

std::string BackendName(BoardBackend backend) {
    switch (backend) {
    case BoardBackend::Double:
        return "Double";
    case BoardBackend::Sqlite:
        return "Sqlite";
    case BoardBackend::Postgres:
        return "Postgres";
    }
    return "";
}

BoardUnderTest::BoardUnderTest(BoardBackend backend, Board::ServerSettings settings) {
    static std::atomic<int> boards = 0;
    settings.boards.front().name = "board" + std::to_string(++boards);
    switch (backend) {
    case BoardBackend::Double:
        dreamlo = std::make_unique<DreamloDouble>();
        break;
    case BoardBackend::Sqlite:
        run = std::make_unique<BoardServerRun>(
            std::make_unique<Board::SqliteStore>(folder.Path() / "boards.db"), std::move(settings));
        break;
    case BoardBackend::Postgres:
        throw std::logic_error("no PostgreSQL backend yet");
    }
}

std::string BoardUnderTest::BaseUrl() const {
    return dreamlo ? dreamlo->BaseUrl() : run->BaseUrl();
}

void BoardUnderTest::Advance(std::chrono::milliseconds time) {
    if (run) {
        run->Advance(time);
    }
}

std::vector<std::string> BoardUnderTest::LogLines() const {
    return run ? run->LogLines() : std::vector<std::string>{};
}

} // namespace Velmora::Testing
