#pragma once

#include "tests/support/BoardServerRun.h"
#include "tests/support/DreamloDouble.h"
#include "tests/support/IngameTempDir.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace Velmora::Testing {

// What answers the game's board requests in a test: the leaderboard double, or
// velmora-leaderboard on SQLite or on PostgreSQL.
enum class BoardBackend { Double, Sqlite, Postgres };

std::string BackendName(BoardBackend backend);

// Why a backend cannot run here (the PostgreSQL server's programs are missing), or "".
std::string BackendMissing(BoardBackend backend);

// A store of the server's on SQLite (boards.db in folder) or on the test process's scratch
// PostgreSQL server; the double has none.
std::unique_ptr<Board::BoardStore> MakeStore(BoardBackend backend, const std::filesystem::path& folder);

// A fresh, empty board on one of the backends, with the double's codes, until it goes. The
// PostgreSQL boards share the test process's scratch server (ScratchPostgres::Shared).
class BoardUnderTest {
public:
    // settings: the server's (the double takes none); its board is renamed to one of its own,
    // so that boards sharing a database never meet.
    explicit BoardUnderTest(BoardBackend backend,
                            Board::ServerSettings settings = BoardServerRun::Settings());

    // "http://127.0.0.1:<port>/lb/"
    std::string BaseUrl() const;
    // Moves the server's clock on; the double has no rule that needs one.
    void Advance(std::chrono::milliseconds time);
    // The server's log; none of the double's.
    std::vector<std::string> LogLines() const;

private:
    IngameTempDir folder;
    std::unique_ptr<DreamloDouble> dreamlo;
    std::unique_ptr<BoardServerRun> run;
};

} // namespace Velmora::Testing
