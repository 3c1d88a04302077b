/*
 * Keeps the boards in one entries table reached through libpq. The store's methods borrow a
 * PostgresConnection from the pool through WithConnection and run their statements on it; rows are
 * copied into plain values before their Result is cleared. A failed statement surfaces as a
 * StoreError from Check, so code after a query can rely on its result. Construction makes the
 * table and index before any other call can need them. Submit is the one writer of entries, while
 * Top and Named derive places from the same order: higher score, fewer seconds, then name.
 */
#include "server/leaderboard/PostgresStore.h"

#include "server/leaderboard/Transaction.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <map>
#include <utility>

namespace Velmora::Board {
namespace {

// A query's result, cleared when it goes.
class Result {
public:
    explicit Result(PGresult* held) : result(held) {}
    ~Result() { PQclear(result); }
    // The moved-from result holds null, which PQclear ignores, so the PGresult is freed once.
    Result(Result&& other) noexcept : result(std::exchange(other.result, nullptr)) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result& operator=(Result&&) = delete;

    const PGresult* Raw() const { return result; }
    int Rows() const { return PQntuples(result); }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result, row, column),
                           static_cast<std::size_t>(PQgetlength(result, row, column)));
    }
    int64_t Number(int row, int column) const {
        // Stays 0 when the field is not a number; a NULL column has length 0 and so reads as 0
        // too.
        int64_t value = 0;
        const char* text = PQgetvalue(result, row, column);
        std::from_chars(text, text + PQgetlength(result, row, column), value);
        return value;
    }
    // Rows an INSERT or UPDATE touched.
    int64_t Changed() const { return std::atoll(PQcmdTuples(result)); }

private:
    PGresult* result;
};

// Two statements in one string, so it has to go through Execute: a prepared statement can hold
// only one. The "C" collation orders names by their bytes whatever the database's locale, which
// keeps ties stable, and the index columns follow the ORDER BY in Top.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " board TEXT NOT NULL, name TEXT COLLATE \"C\" NOT NULL, score BIGINT NOT NULL,"
    " seconds BIGINT NOT NULL, text TEXT NOT NULL, date_ms BIGINT NOT NULL,"
    " PRIMARY KEY (board, name));"
    // Covering: a read of the best entries can scan the index alone.
    "CREATE INDEX IF NOT EXISTS entries_by_place ON entries (board, score DESC, seconds, name)"
    " INCLUDE (text, date_ms)";

// Any number of servers may start on one database at once: they make the tables in turn.
constexpr int64_t SchemaLock = 0x56454c4d4f5241; // "VELMORA"

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

} // namespace

// One session with the database, used by one thread at a time, with its prepared statements.
class PostgresConnection {
public:
    explicit PostgresConnection(const std::string& url) : connection(PQconnectdb(url.c_str())) {
        if (PQstatus(connection) != CONNECTION_OK) {
            // The message belongs to the connection, so it is copied before PQfinish frees it. A
            // failed connection still has to be finished here, because the destructor does not run
            // when the constructor throws.
            const std::string reason = PQerrorMessage(connection);
            PQfinish(connection);
            throw StoreError("cannot reach the PostgreSQL database: " + reason);
        }
        // Notices ("relation already exists, skipping") are no news to the log.
        PQsetNoticeProcessor(
            connection, [](void*, const char*) {}, nullptr);
    }
    ~PostgresConnection() { PQfinish(connection); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Runs sql with its parameters as text, prepared once per connection.
    template <class... Values>
    Result Query(const char* sql, const Values&... values) {
        // Holds the parameter strings until the statement has run, since parameters only points
        // into them. The extra empty string keeps the array from having no elements when there are
        // no values; it is never sent.
        const std::string texts[] = {std::string(values)..., std::string()};
        const char* parameters[sizeof...(Values) + 1];
        int lengths[sizeof...(Values) + 1];
        for (std::size_t i = 0; i < sizeof...(Values); ++i) {
            parameters[i] = texts[i].c_str();
            lengths[i] = static_cast<int>(texts[i].size());
        }
        // Keyed by the pointer, not the characters, so sql must be a string literal or otherwise
        // keep its address and text as long as the connection lives. Names count up from the map's
        // size: s0, then s1.
        auto [prepared, added] = statements.try_emplace(sql, "s" + std::to_string(statements.size()));
        if (added) {
            Check(Result(PQprepare(connection, prepared->second.c_str(), sql, 0, nullptr)));
        }
        Result result(PQexecPrepared(connection, prepared->second.c_str(), sizeof...(Values), parameters,
                                     lengths, nullptr, 0));
        // A null result, as libpq gives when it runs out of memory, has the status of a fatal
        // error and so throws here as well.
        Check(result);
        return result;
    }

    void Execute(const char* sql) { Check(Result(PQexec(connection, sql))); }

    // A connection whose session has gone is not given back to the pool.
    bool Lost() const { return PQstatus(connection) != CONNECTION_OK; }

private:
    template <class R>
    void Check(const R& result) const {
        const ExecStatusType status = PQresultStatus(result.Raw());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            throw StoreError(std::string("PostgreSQL database: ") + PQerrorMessage(connection));
        }
    }

    PGconn* connection;
    std::map<const char*, std::string> statements;
};

namespace {

// Both SELECTs that feed this must list name, score, seconds, text and date_ms first, in that
// order; the rank comes from the caller.
RankedEntry ReadEntry(const Result& rows, int row, int64_t rank) {
    return {Entry{rows.Text(row, 0), rows.Number(row, 1), rows.Number(row, 2), rows.Text(row, 3),
                  rows.Number(row, 4)},
            rank};
}

// Runs operation on a pooled connection; a connection that failed is closed, not reused.
template <class Operation>
auto WithConnection(ConnectionPool<PostgresConnection>& pool, Operation operation) {
    auto connection = pool.Take();
    try {
        return operation(*connection);
    } catch (const StoreError&) {
        // A statement can fail while its session stays usable, so only a lost session is broken.
        // The error reaches the caller either way, and nothing is retried.
        if (connection->Lost()) {
            connection.Break();
        }
        throw;
    }
}

} // namespace

// The factory reads url through this whenever it opens a connection, so url has to stay unchanged
// while the pool lives. The body takes a connection at once, so an unreachable database already
// fails here.
PostgresStore::PostgresStore(std::string databaseUrl)
    : url(std::move(databaseUrl)), connections([this] { return std::make_unique<PostgresConnection>(url); }) {
    WithConnection(connections, [](PostgresConnection& connection) {
        // The advisory lock belongs to the session, not to a transaction, so it would outlive this
        // block on a pooled connection. That is why both the failing and the normal path release
        // it.
        connection.Query("SELECT pg_advisory_lock($1)", Decimal(SchemaLock));
        try {
            connection.Execute(Schema);
        } catch (const StoreError&) {
            connection.Query("SELECT pg_advisory_unlock($1)", Decimal(SchemaLock));
            throw;
        }
        connection.Query("SELECT pg_advisory_unlock($1)", Decimal(SchemaLock));
    });
}

// Defined here, where PostgresConnection is a complete type; the header only declares it.
PostgresStore::~PostgresStore() = default;

Verdict PostgresStore::Submit(std::string_view board, const Entry& entry, const RaiseRule& rule) {
    return WithConnection(connections, [&](PostgresConnection& connection) {
        // A new name's row cannot be locked before it exists: when another server enters the
        // same name first, this write is judged again against that entry.
        while (true) {
            Transaction<PostgresConnection> transaction(connection, "BEGIN");
            // FOR UPDATE holds the row until the transaction ends, so the standing judged below
            // cannot change before the UPDATE.
            const Result found = connection.Query(
                "SELECT score, date_ms FROM entries WHERE board = $1 AND name = $2 FOR UPDATE", board,
                entry.name);
            std::optional<Standing> current;
            if (found.Rows() > 0) {
                current = Standing{found.Number(0, 0), found.Number(0, 1)};
            }
            // The entry's own date serves as the present time, and it is also the date stored for
            // the next judgement.
            const Verdict verdict = Judge(current, entry.score, entry.dateMs, rule);
            if (verdict == Verdict::Enter) {
                const Result inserted =
                    connection.Query("INSERT INTO entries (board, name, score, seconds, text, date_ms)"
                                     " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (board, name) DO NOTHING",
                                     board, entry.name, Decimal(entry.score), Decimal(entry.seconds),
                                     entry.text, Decimal(entry.dateMs));
                // No row inserted means another writer entered the name after the SELECT. If that
                // entry has score 5 and this one 6, dated 2 s later, the next round finds the row
                // and, under the default 10 s rule, answers RefuseTooSoon instead of Enter.
                if (inserted.Changed() == 0) {
                    continue;
                }
            } else if (verdict == Verdict::Raise) {
                connection.Query("UPDATE entries SET score = $3, seconds = $4, text = $5, date_ms = $6"
                                 " WHERE board = $1 AND name = $2",
                                 board, entry.name, Decimal(entry.score), Decimal(entry.seconds), entry.text,
                                 Decimal(entry.dateMs));
            }
            // Verdicts that store nothing commit too, which releases the row lock. The verdict is
            // returned only after the commit, so a caller never hears of a raise that failed to
            // commit.
            transaction.Commit();
            return verdict;
        }
    });
}

std::vector<RankedEntry> PostgresStore::Top(std::string_view board, int64_t skip, int64_t take) {
    return WithConnection(connections, [&](PostgresConnection& connection) {
        const Result rows =
            connection.Query("SELECT name, score, seconds, text, date_ms FROM entries WHERE board = $1"
                             " ORDER BY score DESC, seconds, name LIMIT $2 OFFSET $3",
                             board, Decimal(take), Decimal(skip));
        std::vector<RankedEntry> entries;
        entries.reserve(static_cast<std::size_t>(rows.Rows()));
        for (int row = 0; row < rows.Rows(); ++row) {
            // Ranks count from 0 over the whole board: with skip 20, the first row returned has
            // rank 20.
            entries.push_back(ReadEntry(rows, row, skip + row));
        }
        return entries;
    });
}

std::optional<RankedEntry> PostgresStore::Named(std::string_view board, std::string_view name) {
    return WithConnection(connections, [&](PostgresConnection& connection) -> std::optional<RankedEntry> {
        // The rank is the number of entries ahead in Top's order, so both methods agree. Among 9
        // points in 40 s, 9 in 50 s and 8 in 10 s, the second has one entry ahead and gets rank 1.
        const Result row = connection.Query(
            "SELECT e.name, e.score, e.seconds, e.text, e.date_ms, (SELECT COUNT(*) FROM entries a"
            " WHERE a.board = e.board AND (a.score > e.score OR (a.score = e.score AND (a.seconds < e.seconds"
            " OR (a.seconds = e.seconds AND a.name < e.name))))) FROM entries e WHERE e.board = $1 AND "
            "e.name = $2",
            board, name);
        if (row.Rows() == 0) {
            return std::nullopt;
        }
        return ReadEntry(row, 0, row.Number(0, 5));
    });
}

void PostgresStore::Ping() {
    WithConnection(connections, [](PostgresConnection& connection) { connection.Execute("SELECT 1"); });
}

} // namespace Velmora::Board
