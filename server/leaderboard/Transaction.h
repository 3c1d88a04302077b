#pragma once

namespace Velmora::Board {

// A transaction on a connection that runs SQL text (Execute): begun at construction, rolled
// back when it goes uncommitted, so that a failed step never leaves one open on a connection
// that is used again.
template <class Connection>
class Transaction {
public:
    Transaction(Connection& open, const char* begin) : connection(open) { connection.Execute(begin); }
    ~Transaction() {
        if (!committed) {
            try {
                connection.Execute("ROLLBACK");
            } catch (...) {
                // Nothing of it is stored either way; the connection's next use reports its fault.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit() {
        connection.Execute("COMMIT");
        committed = true;
    }

private:
    Connection& connection;
    bool committed = false;
};

} // namespace Velmora::Board
