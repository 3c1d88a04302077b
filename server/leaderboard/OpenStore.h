#pragma once

#include "server/leaderboard/BoardStore.h"

#include <memory>
#include <string>

namespace Velmora::Board {

// The store a --database names: a "postgresql://" or "postgres://" URL is a PostgreSQL
// database, anything else the path of an SQLite file. Throws StoreError when it cannot be
// opened.
std::unique_ptr<BoardStore> OpenStore(const std::string& database);

} // namespace Velmora::Board
