/*
 * Turns the choice of a backend into a running board. A BoardUnderTest holds either the double or
 * a server over a store from MakeStore, and its other methods ask whichever of the two exists. The
 * tests call BackendMissing first and skip when it gives a reason.
 */
#include "tests/support/BoardBackends.h"

#include "server/leaderboard/PostgresStore.h"
#include "server/leaderboard/SqliteStore.h"
#include "tests/support/ScratchPostgres.h"

#include <atomic>
#include <stdexcept>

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
    // Reached only by a value outside the enumeration.
    return "";
}

std::string BackendMissing(BoardBackend backend) {
    if (backend == BoardBackend::Postgres && !ScratchPostgres::Installed()) {
        return std::string("PostgreSQL's server programs are not in ") + ScratchPostgres::Binaries +
               " (Debian's postgresql package)";
    }
    return "";
}

std::unique_ptr<Board::BoardStore> MakeStore(BoardBackend backend, const std::filesystem::path& folder) {
    if (backend == BoardBackend::Postgres) {
        return std::make_unique<Board::PostgresStore>(ScratchPostgres::Shared().Url());
    }
    if (backend == BoardBackend::Sqlite) {
        // Two stores made with the same folder open the same database file.
        return std::make_unique<Board::SqliteStore>(folder / "boards.db");
    }
    throw std::logic_error("the leaderboard double keeps no store");
}

BoardUnderTest::BoardUnderTest(BoardBackend backend, Board::ServerSettings settings) {
    // Counts through the whole process, giving board1, board2 and so on, so boards on the shared
    // PostgreSQL server stay apart. The settings must hold at least one board, even for the
    // double.
    static std::atomic<int> boards = 0;
    settings.boards.front().name = "board" + std::to_string(++boards);
    if (backend == BoardBackend::Double) {
        dreamlo = std::make_unique<DreamloDouble>();
    } else {
        run = std::make_unique<BoardServerRun>(MakeStore(backend, folder.Path()), std::move(settings));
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
