#include "tests/support/BoardBackends.h"

#include "server/leaderboard/PostgresStore.h"
#include "server/leaderboard/SqliteStore.h"
#include "tests/support/ScratchPostgres.h"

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

std::string BackendMissing(BoardBackend backend) {
    if (backend == BoardBackend::Postgres && !ScratchPostgres::Installed()) {
        return std::string("PostgreSQL's server programs are not in ") + ScratchPostgres::Binaries +
               " (Debian's postgresql package)";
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
        run = std::make_unique<BoardServerRun>(
            std::make_unique<Board::PostgresStore>(ScratchPostgres::Shared().Url()), std::move(settings));
        break;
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
