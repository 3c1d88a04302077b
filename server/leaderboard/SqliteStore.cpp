/*
 * Keeps the boards in one SQLite table. Submit queues a write, then either waits or becomes the
 * one thread that sends the whole queue through WriteTogether; Top, Named and Ping take a
 * connection from the pool and leave the queue alone. Each SqliteConnection caches its prepared
 * statements, and Query lends one out as a Rows, which must go before the same SQL is queried
 * again on that connection. The mutex queueing guards queue, writing and the done flags, while the
 * writing flag reserves the writer connection for one thread.
 */
#include "server/leaderboard/SqliteStore.h"

#include "engine/core/TextExcerpt.h"
#include "server/leaderboard/Transaction.h"

#include <sqlite3.h>

#include <map>
#include <string>
#include <utility>

namespace Velmora::Board {

// One open database with its prepared statements, used by one thread at a time.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& path) : file(path) {
        // NOMUTEX leaves out SQLite's own lock on the connection, so callers must keep two threads
        // from using it at once.
        const int opened = sqlite3_open_v2(
            file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (opened != SQLITE_OK) {
            // A failed open usually still yields a handle that holds the message and must be
            // closed. The text is copied first, since closing frees it.
            const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
            sqlite3_close(db);
            throw StoreError("cannot open the SQLite database " + Engine::QuotedPath(file) + ": " + reason);
        }
        // Another connection may hold the write lock for a moment (a checkpoint, a second server).
        sqlite3_busy_timeout(db, 5000);
        // WAL mode is stored in the file, but synchronous belongs to the connection, so it has to
        // be set at every open.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
    }
    ~SqliteConnection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        // Finalizing a null one, left by a failed prepare, does nothing.
        for (auto& [sql, statement] : statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs every statement in the text, as Schema needs; Query prepares just the first one.
    void Execute(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string reason = message ? message : sqlite3_errmsg(db);
            sqlite3_free(message);
            throw Failure(reason);
        }
    }

    // The rows of a prepared statement bound to values; the statement is reset when they go,
    // so that no read stays open.
    class Rows {
    public:
        Rows(SqliteConnection& owner, sqlite3_stmt* prepared) : connection(owner), statement(prepared) {}
        ~Rows() { sqlite3_reset(statement); }
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;

        // Steps to the next row: false when there is none.
        bool Next() {
            // Stop at the first false: another step would start the statement over. An INSERT does
            // its work in a single call and returns false.
            const int stepped = sqlite3_step(statement);
            if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
                throw connection.Failure(sqlite3_errmsg(connection.db));
            }
            return stepped == SQLITE_ROW;
        }
        int64_t Number(int column) const { return sqlite3_column_int64(statement, column); }
        std::string Text(int column) const {
            // The text is fetched before its byte count, so that the count is that of the UTF-8
            // form. NULL becomes an empty string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                        : std::string();
        }

    private:
        SqliteConnection& connection;
        sqlite3_stmt* statement;
    };

    template <class... Values>
    Rows Query(const char* sql, const Values&... values) {
        // The key is the pointer, not the characters, so sql must be a string literal or otherwise
        // stay in place unchanged. The reference is to the map's own slot, which the prepare fills
        // for later calls.
        sqlite3_stmt*& statement = statements[sql];
        if (!statement &&
            sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            throw Failure(sqlite3_errmsg(db));
        }
        // Parameters count from 1, while the columns read through Rows count from 0.
        int index = 0;
        (Bind(statement, ++index, values), ...);
        return Rows(*this, statement);
    }

    StoreError Failure(const std::string& reason) const {
        return StoreError("SQLite database " + Engine::QuotedPath(file) + ": " + reason);
    }

private:
    void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the values may go before the rows are
        // stepped.
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    void Bind(sqlite3_stmt* statement, int index, int64_t number) {
        sqlite3_bind_int64(statement, index, number);
    }

    std::filesystem::path file;
    sqlite3* db = nullptr;
    std::map<const char*, sqlite3_stmt*> statements;
};

namespace {

// Relies on the column order name, score, seconds, text, date_ms, which the queries in Top and
// Named must keep.
Entry ReadEntry(const SqliteConnection::Rows& rows) {
    return Entry{rows.Text(0), rows.Number(1), rows.Number(2), rows.Text(3), rows.Number(4)};
}

// The index has the order Top sorts by and Named counts in: higher score, then fewer seconds, then
// name. IF NOT EXISTS leaves an existing table as it is, so a column added here would not reach
// older files.
constexpr const char* Schema = "CREATE TABLE IF NOT EXISTS entries ("
                               " board TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
                               " seconds INTEGER NOT NULL, text TEXT NOT NULL, date_ms INTEGER NOT NULL,"
                               " PRIMARY KEY (board, name)) WITHOUT ROWID;"
                               // Covering: a read of the best entries never looks up the table.
                               "CREATE INDEX IF NOT EXISTS entries_by_place"
                               " ON entries (board, score DESC, seconds, name, text, date_ms)";

} // namespace

SqliteStore::SqliteStore(std::filesystem::path path)
    : file(std::move(path)), writer(std::make_unique<SqliteConnection>(file)),
      readers([this] { return std::make_unique<SqliteConnection>(this->file); }) {
    writer->Execute(Schema);
}

// Defined here because the header only declares SqliteConnection, and destroying the writer needs
// the full type.
SqliteStore::~SqliteStore() = default;

// Lives on the stack of the thread in Submit and refers to that caller's arguments, so Submit must
// not return before done is set.
struct SqliteStore::PendingWrite {
    std::string_view board;
    const Entry& entry;
    const RaiseRule& rule;
    Verdict verdict = Verdict::Keep;
    std::optional<std::string> error;
    bool done = false;
};

Verdict SqliteStore::Submit(std::string_view board, const Entry& entry, const RaiseRule& rule) {
    PendingWrite pending{board, entry, rule, Verdict::Keep, std::nullopt, false};
    std::unique_lock lock(queueing);
    queue.push_back(&pending);
    while (!pending.done) {
        // If nobody is writing and this write is not done, it is still in the queue, so the batch
        // taken below includes it and one pass ends the loop.
        if (writing) {
            written.wait(lock);
            continue;
        }
        // No transaction is open: this thread writes everything queued so far.
        writing = true;
        const std::vector<PendingWrite*> batch = std::exchange(queue, {});
        // Unlocked during the transaction so that others can queue. If B and C arrive while A
        // commits, A's notify wakes both; one of them writes the two together and the other waits.
        lock.unlock();
        WriteTogether(batch);
        lock.lock();
        writing = false;
        for (PendingWrite* write : batch) {
            write->done = true;
        }
        written.notify_all();
    }
    if (pending.error) {
        throw StoreError(*pending.error);
    }
    return pending.verdict;
}

void SqliteStore::WriteTogether(const std::vector<PendingWrite*>& writes) {
    try {
        // IMMEDIATE takes the write lock before the first read, so no other connection can change
        // a row between its judging and its storing.
        Transaction<SqliteConnection> transaction(*writer, "BEGIN IMMEDIATE");
        for (PendingWrite* write : writes) {
            std::optional<Standing> current;
            {
                // Reads inside the transaction, so a second write to the same name in a batch is
                // judged against what the first one stored. The inner block resets the statement
                // before the next pass binds it again.
                auto found = writer->Query("SELECT score, date_ms FROM entries WHERE board = ? AND name = ?",
                                           write->board, write->entry.name);
                if (found.Next()) {
                    current = Standing{found.Number(0), found.Number(1)};
                }
            }
            const Entry& entry = write->entry;
            write->verdict = Judge(current, entry.score, entry.dateMs, write->rule);
            if (Stores(write->verdict)) {
                writer
                    ->Query("INSERT INTO entries (board, name, score, seconds, text, date_ms)"
                            " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (board, name) DO UPDATE SET"
                            " score = excluded.score, seconds = excluded.seconds,"
                            " text = excluded.text, date_ms = excluded.date_ms",
                            write->board, entry.name, entry.score, entry.seconds, entry.text, entry.dateMs)
                    .Next();
            }
        }
        transaction.Commit();
    } catch (const StoreError& error) {
        // Nothing of the transaction is stored: none of its writes is answered as done.
        for (PendingWrite* write : writes) {
            write->error = error.what();
        }
    }
}

std::vector<RankedEntry> SqliteStore::Top(std::string_view board, int64_t skip, int64_t take) {
    auto reader = readers.Take();
    auto rows = reader->Query("SELECT name, score, seconds, text, date_ms FROM entries WHERE board = ?"
                              " ORDER BY score DESC, seconds, name LIMIT ? OFFSET ?",
                              board, take, skip);
    std::vector<RankedEntry> entries;
    while (rows.Next()) {
        // Ranks count from 0: with skip 20 the first row gets 20, because the size is read before
        // the entry is added.
        entries.push_back({ReadEntry(rows), skip + static_cast<int64_t>(entries.size())});
    }
    return entries;
}

std::optional<RankedEntry> SqliteStore::Named(std::string_view board, std::string_view name) {
    auto reader = readers.Take();
    std::optional<RankedEntry> ranked;
    {
        auto row = reader->Query("SELECT name, score, seconds, text, date_ms FROM entries"
                                 " WHERE board = ? AND name = ?",
                                 board, name);
        if (!row.Next()) {
            return std::nullopt;
        }
        ranked = RankedEntry{ReadEntry(row), 0};
    }
    const Entry& entry = ranked->entry;
    // The rank is the number of entries ahead in Top's order. With 100 points in 50 seconds, an
    // entry of 100 in 40 counts and one of 90 in 30 does not, giving rank 1.
    auto ahead = reader->Query("SELECT COUNT(*) FROM entries WHERE board = ? AND (score > ? OR"
                               " (score = ? AND (seconds < ? OR (seconds = ? AND name < ?))))",
                               board, entry.score, entry.score, entry.seconds, entry.seconds, entry.name);
    if (ahead.Next()) {
        ranked->rank = ahead.Number(0);
    }
    return ranked;
}

void SqliteStore::Ping() {
    auto reader = readers.Take();
    // The row is dropped; a failure shows only as an exception.
    reader->Query("SELECT 1").Next();
}

} // namespace Velmora::Board
