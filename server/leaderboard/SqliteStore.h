#pragma once

#include "server/leaderboard/BoardStore.h"
#include "server/leaderboard/ConnectionPool.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace Velmora::Board {

class SqliteConnection;

// The boards in one SQLite file, in WAL mode with a sync at every commit, so that an answered
// write survives a crash or a power cut. Writes go through one connection (SQLite takes one
// writer at a time anyway): the writes that come while a commit is syncing wait and then go
// together in the next transaction, each judged in turn, so a sync serves many writes. Reads
// use a connection per thread and run beside them.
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
    struct PendingWrite;
    // Judges and stores the writes in one transaction, giving each its verdict or the error.
    void WriteTogether(const std::vector<PendingWrite*>& writes);

    std::filesystem::path file;
    std::mutex queueing;
    std::condition_variable written;
    std::vector<PendingWrite*> queue;
    bool writing = false;
    std::unique_ptr<SqliteConnection> writer;
    ConnectionPool<SqliteConnection> readers;
};

} // namespace Velmora::Board
