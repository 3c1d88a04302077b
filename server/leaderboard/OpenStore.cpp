/*
 * Chooses the backend by prefix alone, matched case-sensitively; a string with neither prefix
 * reaches SqliteStore unchanged, even if it is another kind of URL.
 */
#include "server/leaderboard/OpenStore.h"

#include "server/leaderboard/PostgresStore.h"
#include "server/leaderboard/SqliteStore.h"

namespace Velmora::Board {

std::unique_ptr<BoardStore> OpenStore(const std::string& database) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://")) {
        return std::make_unique<PostgresStore>(database);
    }
    return std::make_unique<SqliteStore>(database);
}

} // namespace Velmora::Board
