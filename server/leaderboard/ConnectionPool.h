#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Velmora::Board {

// Database connections for the server's threads: a thread takes an idle one (or a new one) for
// one operation and gives it back, so no connection is ever used by two threads at once. The
// pool grows to the number of threads that ask together.
template <class Connection>
class ConnectionPool {
public:
    explicit ConnectionPool(std::function<std::unique_ptr<Connection>()> opener) : open(std::move(opener)) {}

    class Lease {
    public:
        Lease(ConnectionPool& owner, std::unique_ptr<Connection> leased)
            : pool(owner), connection(std::move(leased)) {}
        ~Lease() {
            if (connection && !broken) {
                pool.GiveBack(std::move(connection));
            }
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        Connection& operator*() const { return *connection; }
        Connection* operator->() const { return connection.get(); }
        // A connection that failed is closed instead of given back.
        void Break() { broken = true; }

    private:
        ConnectionPool& pool;
        std::unique_ptr<Connection> connection;
        bool broken = false;
    };

    Lease Take() {
        {
            const std::lock_guard lock(mutex);
            if (!idle.empty()) {
                std::unique_ptr<Connection> connection = std::move(idle.back());
                idle.pop_back();
                return Lease(*this, std::move(connection));
            }
        }
        return Lease(*this, open());
    }

private:
    void GiveBack(std::unique_ptr<Connection> connection) {
        const std::lock_guard lock(mutex);
        idle.push_back(std::move(connection));
    }

    std::function<std::unique_ptr<Connection>()> open;
    std::mutex mutex;
    std::vector<std::unique_ptr<Connection>> idle;
};

} // namespace Velmora::Board
