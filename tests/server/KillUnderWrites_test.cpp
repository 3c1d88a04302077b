// velmora-leaderboard as its own process: killed with SIGKILL in the middle of a stream of
// writes, every write it had answered is on the board when it comes back; stopped with
// SIGTERM, it ends cleanly.
#include "tests/support/ChildProcesses.h"
#include "tests/support/DreamloDouble.h"
#include "tests/support/IngameTempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves the declaration of environ to the program; the child is given it below, so it runs
// with the test's own environment.
extern char** environ;

namespace Velmora::Testing {
namespace {

// The server as a child process on a free port, its log in a file, until it is killed.
class ServerProcess {
public:
    // Returns once the child has logged its port, or after ten seconds with the port still 0. Only
    // a failed spawn throws, so a test checks Port() before it sends anything.
    ServerProcess(const std::filesystem::path& database, const std::filesystem::path& log) {
        const std::string board =
            std::string("velmora:") + DreamloDouble::WriteCode + ":" + DreamloDouble::ReadCode;
        // Port 0 lets the system choose a free port. The limits are set to 0 because four threads
        // send names from one address as fast as they can, and the most-read figure is far above
        // their 4 x 2000 = 8000 names, since a name left out of the answer would count as lost.
        std::vector<std::string> arguments = {VELMORA_LEADERBOARD_BINARY,
                                              "--listen",
                                              "127.0.0.1:0",
                                              "--database",
                                              database.string(),
                                              "--board",
                                              board,
                                              "--writes-per-minute",
                                              "0",
                                              "--shortest-level-seconds",
                                              "0",
                                              "--most-read",
                                              "1000000"};
        // These pointers lead into the strings of arguments, which must stay unchanged until the
        // spawn has returned. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 is the child's standard output: it is opened on the log file, emptied first
        // and readable by its owner only.
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // posix_spawn returns its error number instead of setting errno, and takes argv[0] as a
        // path without searching PATH.
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            throw std::runtime_error("cannot start " + arguments[0]);
        }
        // The first line of its log says where it listens.
        Eventually(
            [&] {
                // Opened afresh at each try: a log that is not there yet, or still empty, only
                // means another try.
                std::ifstream file(log);
                std::string line;
                if (std::getline(file, line) && !line.empty() && file) {
                    port = nlohmann::json::parse(line).at("port").get<int>();
                }
                return port != 0;
            },
            std::chrono::seconds(10));
    }
    ~ServerProcess() { Kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // SIGKILL cannot be caught, so the server has no chance to finish or flush anything. After an
    // explicit call, the destructor's own call finds no child and does nothing.
    void Kill() { Signal(SIGKILL); }
    // Sends the signal and waits for the end: the exit status, or -1 when it did not exit.
    int Signal(int signal) {
        int status = 0;
        if (pid > 0) {
            kill(pid, signal);
            waitpid(pid, &status, 0);
            // The child has been reaped and its number may be given to another process, so it is
            // forgotten here. The check above also keeps kill() from getting 0, which would signal
            // the test's whole process group.
            pid = 0;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int Port() const { return port; }

private:
    pid_t pid = 0;
    int port = 0;
};

// Writers note each name only after its 200, the server is killed, and a second one on the same
// database must list every noted name. The check goes one way only: a name stored whose answer was
// cut off by the kill is no error.
TEST(KillUnderWritesTest, EveryAnsweredWriteSurvivesASigkill) {
    const IngameTempDir folder;
    const std::filesystem::path database = folder.Path() / "boards.db";
    std::set<std::string> answered;
    {
        ServerProcess server(database, folder.Path() / "first.log");
        ASSERT_NE(server.Port(), 0) << "the server did not start";
        // Guards answered, which the four writers fill while the main thread polls its size.
        std::mutex answering;
        std::atomic<bool> killed = false;
        std::vector<std::thread> writers;
        for (int writer = 0; writer < 4; ++writer) {
            writers.emplace_back([&, writer] {
                httplib::Client client("127.0.0.1", server.Port());
                // With the server gone, a request ends within these limits, so the joins below do
                // not hang.
                client.set_connection_timeout(std::chrono::seconds(2));
                client.set_read_timeout(std::chrono::seconds(2));
                for (int i = 0; i < 2000 && !killed; ++i) {
                    // Names such as w2n17 are sent once only, so a lost write cannot hide behind
                    // another of the same name.
                    const std::string name = "w" + std::to_string(writer) + "n" + std::to_string(i);
                    const httplib::Result result = client.Get(
                        (std::string("/lb/") + DreamloDouble::WriteCode + "/add/" + name + "/1").c_str());
                    if (result && result->status == 200) {
                        const std::lock_guard lock(answering);
                        answered.insert(name);
                    }
                }
            });
        }
        // Killed while the writes stream in.
        Eventually(
            [&] {
                const std::lock_guard lock(answering);
                return answered.size() >= 1000;
            },
            std::chrono::seconds(10));
        // The kill comes before the flag: the other way round, the writers could stop first and
        // the server would die idle.
        server.Kill();
        killed = true;
        for (std::thread& writer : writers) {
            // After the joins nobody else touches answered, so it is read below without the lock.
            writer.join();
        }
    }
    // Without this, a run with few or no answered writes would pass without having proved
    // anything.
    ASSERT_GE(answered.size(), 1000u);

    ServerProcess restarted(database, folder.Path() / "second.log");
    ASSERT_NE(restarted.Port(), 0) << "the server did not start again on its database";
    httplib::Client client("127.0.0.1", restarted.Port());
    const httplib::Result board =
        client.Get((std::string("/lb/") + DreamloDouble::ReadCode + "/pipe").c_str());
    ASSERT_TRUE(board);
    std::set<std::string> stored;
    std::istringstream lines(board->body);
    for (std::string line; std::getline(lines, line);) {
        // The name is the first field: "w0n5|1|..." gives "w0n5".
        stored.insert(line.substr(0, line.find('|')));
    }
    std::vector<std::string> lost;
    for (const std::string& name : answered) {
        if (!stored.contains(name)) {
            lost.push_back(name);
        }
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(lost.empty()) << lost.size() << " answered writes lost, the first " << lost.front();
}

TEST(KillUnderWritesTest, ASigtermEndsTheServerCleanlyWithItsLastLinesLogged) {
    const IngameTempDir folder;
    ServerProcess server(folder.Path() / "boards.db", folder.Path() / "server.log");
    ASSERT_NE(server.Port(), 0) << "the server did not start";
    httplib::Client client("127.0.0.1", server.Port());
    const httplib::Result health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    // Signal waits for the process to end, so the log is complete when it is read below. A server
    // that died of the signal would give -1 instead of 0.
    EXPECT_EQ(server.Signal(SIGTERM), 0);
    std::ifstream log(folder.Path() / "server.log");
    std::vector<std::string> events;
    for (std::string line; std::getline(log, line);) {
        events.push_back(nlohmann::json::parse(line).at("event"));
    }
    // The request's line is written once its answer has gone, so it may follow "stopping".
    ASSERT_EQ(events.size(), 4u);
    // Only the first and last lines have a fixed place; the two between are counted, in either
    // order.
    EXPECT_EQ(events.front(), "listening");
    EXPECT_EQ(events.back(), "stopped");
    EXPECT_EQ(std::count(events.begin(), events.end(), "access"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "stopping"), 1);
}

} // namespace
} // namespace Velmora::Testing
