// velmora-board-load: a bounded load of board requests on velmora-leaderboard servers on
// loopback. Clients spread over the servers' ports (as a load balancer would), each on one
// kept-alive connection, sending reads and, in the share asked for, writes of new names, until
// the time or the request budget runs out. Prints requests per second and p50/p99 latencies.
#include <CLI/CLI.hpp>
#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One client thread's results. Each thread writes only to its own Tally, so no lock is needed, and
// main reads them only after the joins.
struct Tally {
    std::vector<double> readMs;
    std::vector<double> writeMs;
    long failures = 0;
};

// Sorts the caller's vector in place and picks one sample without interpolating. The share must
// lie in 0 to 1 to keep the index in range; no samples give 0.
double Percentile(std::vector<double>& values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    // The cast rounds down: for 10 samples and a share of 0.99, 0.99 * 9 = 8.91 gives index 8, the
    // second largest.
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"velmora-board-load: a bounded load of board requests on loopback servers"};
    std::vector<int> ports;
    std::string writeCode;
    std::string readCode;
    std::string readPath = "pipe";
    double seconds = 5.0;
    long budget = 500000;
    int clients = 16;
    double writeShare = 0.2;
    std::string label = "load";
    app.add_option("--port", ports, "a server's port on 127.0.0.1 (repeatable)")->required();
    app.add_option("--write-code", writeCode, "the board's write code")->required();
    app.add_option("--read-code", readCode, "the board's read code")->required();
    app.add_option("--read", readPath, "what a read asks for after the read code")->capture_default_str();
    app.add_option("--seconds", seconds, "how long the load lasts at most")->capture_default_str();
    app.add_option("--requests", budget, "how many requests it sends at most")->capture_default_str();
    app.add_option("--clients", clients, "connections sending at once")->capture_default_str();
    app.add_option("--writes", writeShare, "the share of writes, 0 to 1")->capture_default_str();
    app.add_option("--label", label, "the first column of the line printed")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::atomic<long> sent = 0;
    const Clock::time_point start = Clock::now();
    // Seconds held in a double do not convert to the clock's own ticks implicitly, hence the cast.
    const Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Sized in full before the first thread starts, since growing it later would invalidate the
    // references the threads hold.
    std::vector<Tally> tallies(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client) {
        // The client number is captured by value because the loop goes on changing it; what is
        // captured by reference outlives the threads, which are joined below.
        threads.emplace_back([&, client] {
            Tally& tally = tallies[static_cast<std::size_t>(client)];
            // Clients take the ports in turn: with 2 ports and 16 clients, each port gets 8. The
            // required port option keeps the divisor above zero.
            httplib::Client connection("127.0.0.1", ports[static_cast<std::size_t>(client) % ports.size()]);
            connection.set_keep_alive(true);
            connection.set_read_timeout(std::chrono::seconds(10));
            std::mt19937 random(static_cast<unsigned>(client) * 7919u + static_cast<unsigned>(getpid()));
            std::uniform_real_distribution<double> coin(0.0, 1.0);
            const std::string readTarget = "/lb/" + readCode + "/" + readPath;
            // Names of at most 16 characters, new on every run: "<pid>.<client>.<n>".
            const std::string writePrefix = "/lb/" + writeCode + "/add/" + std::to_string(getpid() % 10000) +
                                            "." + std::to_string(client) + ".";
            // Each pass claims its request from the shared counter before sending, so the clients
            // together never exceed the budget. The counter itself runs past the budget as each
            // client stops. The time is checked only between requests, so one under way may finish
            // after the end.
            for (long n = 0; sent++ < budget && Clock::now() < end; ++n) {
                const bool write = coin(random) < writeShare;
                // Reads advance n too, so the names written have gaps but do not repeat within a
                // client.
                const std::string target =
                    write ? writePrefix + std::to_string(n) + "/" + std::to_string(n % 500) : readTarget;
                const Clock::time_point before = Clock::now();
                const httplib::Result answer = connection.Get(target.c_str());
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
                // A failed request has used up its claim but adds no latency, so rates and
                // percentiles cover only answers with status 200.
                if (!answer || answer->status != 200) {
                    ++tally.failures;
                    continue;
                }
                (write ? tally.writeMs : tally.readMs).push_back(ms);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Measured after the joins, so the rates also account for requests that finished late.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    Tally all;
    for (Tally& tally : tallies) {
        // The raw samples are merged because percentiles of single clients cannot be combined into
        // one for all.
        all.readMs.insert(all.readMs.end(), tally.readMs.begin(), tally.readMs.end());
        all.writeMs.insert(all.writeMs.end(), tally.writeMs.begin(), tally.writeMs.end());
        all.failures += tally.failures;
    }
    const double reads = static_cast<double>(all.readMs.size());
    const double writes = static_cast<double>(all.writeMs.size());
    // A table row: label, reads and writes per second, p50 and p99 in milliseconds for reads, then
    // for writes, and failures.
    std::printf("| %s | %.0f | %.0f | %.2f | %.2f | %.2f | %.2f | %ld |\n", label.c_str(), reads / elapsed,
                writes / elapsed, Percentile(all.readMs, 0.5), Percentile(all.readMs, 0.99),
                Percentile(all.writeMs, 0.5), Percentile(all.writeMs, 0.99), all.failures);
    return all.failures == 0 ? 0 : 1;
}
