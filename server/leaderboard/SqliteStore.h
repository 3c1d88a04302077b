#pragma once

#include "server/leaderboard/BoardStore.h"
#include "server/leaderboard/ConnectionPool.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace Velmora::Board {

class SqliteConnection;

// The boards in one SQLite file, in WAL mode with a sync at every commit, so that an answered
// write survives a crash or a power cut. Writes go through one connection (SQLite takes one
// writer at a time anyway); reads use a connection per thread and run beside them.
class SqliteStore final : public BoardStore {
public:
    // Opens or creates the file; throws StoreError naming it when that fails.
    explicit SqliteStore(std::filesystem::path path);
    ~SqliteStore() override;

    Verdict Submit(std::string_view board, const Entry& entry, const RaiseRule& rule) override;
    std::vector<RankedEntry> Top(std::string_view board, int64_t skip, int64_t take) override;
    std::optional<RankedEntry> Named(std::string_view board, std::string_view name) override;
    void Ping() override;

private:
    std::filesystem::path file;
    std::mutex writing;
    std::unique_ptr<SqliteConnection> writer;
    ConnectionPool<SqliteConnection> readers;
};

} // namespace Velmora::Board
