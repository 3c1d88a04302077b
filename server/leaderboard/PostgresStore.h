#pragma once

#include "server/leaderboard/BoardStore.h"
#include "server/leaderboard/ConnectionPool.h"

#include <memory>
#include <string>

namespace Velmora::Board {

class PostgresConnection;

// The boards in a PostgreSQL database, so that several servers behind a load balancer share
// them. Each thread's operation takes a connection of its own; a write locks its name's row,
// so that two servers judging one name's writes take turns. A commit is durable when the
// database's own settings say so (its default: synchronous commits).
class PostgresStore final : public BoardStore {
public:
    // url: "postgresql://user@host:port/database?…" as libpq takes it. Throws StoreError when
    // the database cannot be reached (the message names the host, never the password).
    explicit PostgresStore(std::string url);
    ~PostgresStore() override;

    Verdict Submit(std::string_view board, const Entry& entry, const RaiseRule& rule) override;
    std::vector<RankedEntry> Top(std::string_view board, int64_t skip, int64_t take) override;
    std::optional<RankedEntry> Named(std::string_view board, std::string_view name) override;
    void Ping() override;

private:
    std::string url;
    ConnectionPool<PostgresConnection> connections;
};

} // namespace Velmora::Board
