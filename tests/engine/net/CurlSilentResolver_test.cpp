// The curl backend with a DNS server that takes every query and never answers: the frames go
// on while the name is being resolved, when the request ends at its limit, and when the client
// drops it. The server lives in a sandbox of the test's own (user, mount and network
// namespaces, as unshare makes them for root and others alike), whose /etc/resolv.conf names a
// socket on the loopback address that reads nothing; the test reruns itself inside it.
#include "engine/net/curl/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace Engine::Testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* InSandbox = "VELMORA_TEST_SILENT_DNS";
constexpr HttpLimits ShortLimits{std::chrono::milliseconds(500), std::chrono::milliseconds(1500),
                                 std::size_t{1} << 20};
// A frame at 60 Hz is 17 ms; a tenth of a second without one is a visible freeze.
constexpr auto LongestGap = 100ms;
// No name in /etc/hosts: glibc asks the DNS server.
constexpr const char* Board = "http://leaderboard.velmora.test/lb/0123456789abcdef01234567/pipe";

// The DNS server that never answers: a socket on port 53 whose queries stay unread.
class SilentDnsServer {
public:
    SilentDnsServer() : socketFd(socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(53);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bound = socketFd >= 0 && bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    SilentDnsServer(const SilentDnsServer&) = delete;
    SilentDnsServer& operator=(const SilentDnsServer&) = delete;
    ~SilentDnsServer() {
        if (socketFd >= 0) {
            close(socketFd);
        }
    }

    bool Bound() const { return bound; }
    // Whether a query came (and takes it).
    bool WasAsked() const {
        char query[512];
        return recv(socketFd, query, sizeof query, MSG_DONTWAIT) > 0;
    }

private:
    int socketFd;
    bool bound = false;
};

// Polls as a frame loop would for a while, measuring the longest time between two frames.
struct Frames {
    std::optional<HttpResponse> response;
    Clock::duration answeredAfter{};
    Clock::duration longestGap{};
};

void RunFrames(CurlHttpClient& client, Frames& frames, Clock::duration howLong) {
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    while (Clock::now() - start < howLong) {
        client.Poll();
        const Clock::time_point now = Clock::now();
        frames.longestGap = std::max(frames.longestGap, now - last);
        last = now;
        if (frames.response && frames.answeredAfter == Clock::duration{}) {
            frames.answeredAfter = now - start;
        }
        std::this_thread::sleep_for(2ms);
    }
}

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

void RerunInSandbox() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora-silent-dns-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "resolv.conf") << "nameserver 127.0.0.1\n";
    const std::string sandbox = "unshare -rmn sh -c 'ip link set lo up && mount --bind " +
                                (folder / "resolv.conf").string() +
                                " /etc/resolv.conf && exec \"$@\"' sandbox ";
    const bool canSandbox = std::system((sandbox + "true >/dev/null 2>&1").c_str()) == 0;
    int status = -1;
    if (canSandbox) {
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        status = std::system((std::string(InSandbox) + "=1 " + sandbox + self +
                              " --gtest_filter=" + test.test_suite_name() + "." + test.name())
                                 .c_str());
    }
    std::filesystem::remove_all(folder);
    if (!canSandbox) {
        GTEST_SKIP() << "no user, mount and network namespaces here (unshare -rmn)";
    }
    EXPECT_EQ(status, 0) << "the run in the sandbox failed: see its output above";
}

TEST(CurlSilentResolverTest, NoFrameWaitsOnAResolverThatNeverAnswers) {
    if (std::getenv(InSandbox) == nullptr) {
        RerunInSandbox();
        return;
    }
    SilentDnsServer dns;
    ASSERT_TRUE(dns.Bound()) << "port 53 on the loopback address is taken";

    Frames pending;
    {
        CurlHttpClient client(ShortLimits);
        client.Get(Board, [&pending](const HttpResponse& response) { pending.response = response; });
        // Past the limit, while the resolver still waits on the server (glibc: 5 s a try).
        RunFrames(client, pending, ShortLimits.total + 1s);
    }
    EXPECT_TRUE(dns.WasAsked()) << "the resolver never asked the silent server";
    std::printf("[ measure  ] silent resolver: answered after %.0f ms, longest frame gap %.1f ms\n",
                Ms(pending.answeredAfter), Ms(pending.longestGap));
    ASSERT_TRUE(pending.response) << "no answer within the limits";
    EXPECT_EQ(pending.response->status, 0);
    EXPECT_LE(pending.answeredAfter, ShortLimits.total + 500ms);
    EXPECT_LT(pending.longestGap, LongestGap);

    // A client that goes while its request waits on the resolver drops it at once.
    Frames dropped;
    auto client = std::make_unique<CurlHttpClient>(ShortLimits);
    client->Get(Board, [&dropped](const HttpResponse& response) { dropped.response = response; });
    RunFrames(*client, dropped, 200ms);
    const Clock::time_point goes = Clock::now();
    client.reset();
    const Clock::duration dropTook = Clock::now() - goes;
    std::printf("[ measure  ] silent resolver: dropping the client took %.1f ms\n", Ms(dropTook));
    EXPECT_FALSE(dropped.response);
    EXPECT_LT(dropped.longestGap, LongestGap);
    EXPECT_LT(dropTook, LongestGap);
}

} // namespace
} // namespace Engine::Testing
