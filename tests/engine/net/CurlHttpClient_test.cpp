// The curl backend against the leaderboard double on the loopback address: answers come at a
// poll in the order they finish, and whatever the server does, every request ends within the
// client's limits without a poll ever waiting on the network.
#include "engine/net/curl/CurlHttpClient.h"
#include "tests/support/DreamloDouble.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Testing {
namespace {

using Velmora::Testing::DreamloDouble;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr HttpLimits ShortLimits{std::chrono::milliseconds(500), std::chrono::milliseconds(1500),
                                 std::size_t{1} << 20};
// Far beyond the total limit: a request still open then has no limit at all.
constexpr auto GiveUpAfter = 20s;

// An empty response means that no answer came before Fetch gave up, which differs from an answer
// with status 0, the client's report of a failed request.
struct Outcome {
    std::optional<HttpResponse> response;
    Clock::duration took{};
    Clock::duration longestPoll{};
};

// Polls as a frame loop would until the answer comes, measuring each poll.
Outcome Fetch(HttpClient& client, const std::string& url) {
    Outcome outcome;
    client.Get(url, [&outcome](const HttpResponse& response) { outcome.response = response; });
    const Clock::time_point start = Clock::now();
    while (!outcome.response && Clock::now() - start < GiveUpAfter) {
        // Only the call to Poll is timed; the sleep stays out of longestPoll but counts towards
        // took.
        const Clock::time_point before = Clock::now();
        client.Poll();
        outcome.longestPoll = std::max(outcome.longestPoll, Clock::now() - before);
        std::this_thread::sleep_for(2ms);
    }
    outcome.took = Clock::now() - start;
    return outcome;
}

// Converts to a floating-point count, so that polls shorter than a millisecond do not print as 0.
double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Whether libcurl is mapped into this process.
bool CurlLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("/libcurl.so") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// In a process of its own (the test binary run again for this test alone), where nothing has
// sent a request before: exit code 1 if libcurl came with the start, 2 if the request failed,
// 3 if it answered without libcurl.
TEST(CurlHttpClientDeathTest, LoadsLibcurlAtTheFirstRequestNotBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (CurlLoaded()) {
                std::exit(1);
            }
            DreamloDouble server;
            CurlHttpClient client(ShortLimits);
            const Outcome outcome = Fetch(client, server.BaseUrl() + DreamloDouble::ReadCode + "/pipe");
            if (!outcome.response || outcome.response->status != 200) {
                std::exit(2);
            }
            std::exit(CurlLoaded() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CurlHttpClientTest, AddsAndReadsTheBoardAndAnswersOnlyAtAPoll) {
    DreamloDouble server;
    CurlHttpClient client(ShortLimits);
    int answers = 0;
    // In the address "+" stands for a space and "%26" for "&", as the names read back from the
    // board below show.
    client.Get(server.BaseUrl() + DreamloDouble::WriteCode + "/add-pipe/Big+Al/7",
               [&answers](const HttpResponse&) { ++answers; });
    EXPECT_EQ(answers, 0) << "answered inside Get";
    // Polling serves every open request of the client, so this Fetch and the next also deliver the
    // first answer, although they wait only for their own.
    const Outcome added = Fetch(client, server.BaseUrl() + DreamloDouble::WriteCode + "/add-pipe/Al%26Co/3");
    ASSERT_TRUE(added.response);
    EXPECT_EQ(added.response->status, 200);
    const Outcome board = Fetch(client, server.BaseUrl() + DreamloDouble::ReadCode + "/pipe");
    ASSERT_TRUE(board.response);
    EXPECT_TRUE(board.response->Succeeded());
    // Only the start is compared, as more fields follow the score. Big Al with 7 comes ahead of
    // Al&Co with 3.
    EXPECT_THAT(board.response->body, ::testing::StartsWith("Big Al|7|"));
    EXPECT_THAT(board.response->body, ::testing::HasSubstr("\nAl&Co|3|"));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(CurlHttpClientTest, AnswersInTheOrderTheRequestsFinishAndTakesRequestsFromHandlers) {
    DreamloDouble slow;
    // This request starts first but can end only through the client's time limit, so it has to be
    // answered last, with status 0.
    slow.SetFault(DreamloDouble::Fault::NeverAnswer);
    DreamloDouble quick;
    CurlHttpClient client(ShortLimits);
    std::vector<std::string> order;
    client.Get(slow.BaseUrl() + DreamloDouble::ReadCode + "/pipe", [&order](const HttpResponse& response) {
        order.push_back("slow " + std::to_string(response.status));
    });
    client.Get(quick.BaseUrl() + DreamloDouble::ReadCode + "/pipe", [&](const HttpResponse& response) {
        order.push_back("quick " + std::to_string(response.status));
        // Calls Get while Poll is still delivering an answer, so the client must accept a new
        // request at that point. The new one also finishes before the slow one.
        client.Get(quick.BaseUrl() + "nothing", [&order](const HttpResponse& again) {
            order.push_back("again " + std::to_string(again.status));
        });
    });
    const Clock::time_point start = Clock::now();
    // The time bound ends the loop if an answer never comes; the comparison below then shows which
    // one is absent.
    while (order.size() < 3 && Clock::now() - start < GiveUpAfter) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_THAT(order, ::testing::ElementsAre("quick 200", "again 404", "slow 0"));
}

// A run on a fixed clock: after AwaitAll one poll hands out every answer, a slow one and one
// that never comes (ended by the limit) alike, and the next poll has nothing left to give.
TEST(CurlHttpClientTest, AwaitAllLetsOnePollHandOutEveryAnswerWithinTheLimits) {
    DreamloDouble slow;
    slow.DelayReads(300ms);
    DreamloDouble silent;
    silent.SetFault(DreamloDouble::Fault::NeverAnswer);
    CurlHttpClient client(ShortLimits);
    client.AwaitAll(); // nothing in flight: nothing to wait for
    std::vector<int> statuses;
    const auto keep = [&statuses](const HttpResponse& response) {
        statuses.push_back(response.status);
    };
    client.Get(slow.BaseUrl() + DreamloDouble::ReadCode + "/pipe", keep);
    client.Get(silent.BaseUrl() + DreamloDouble::ReadCode + "/pipe", keep);
    const Clock::time_point start = Clock::now();
    client.AwaitAll();
    const Clock::duration waited = Clock::now() - start;
    EXPECT_TRUE(statuses.empty()) << "handlers run at a poll";
    client.Poll();
    EXPECT_THAT(statuses, ::testing::ElementsAre(200, 0));
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_LE(waited, ShortLimits.total + 500ms);
}

// One server fault and the answer it must lead to. The body is compared as a prefix, not in full.
struct FaultCase {
    const char* name;
    DreamloDouble::Fault fault;
    int status;
    const char* body;
};

class CurlFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CurlFaultTest, EndsWithinTheTotalLimitWithoutAPollWaiting) {
    DreamloDouble server;
    server.SetFault(GetParam().fault);
    CurlHttpClient client(ShortLimits);
    const Outcome outcome = Fetch(client, server.BaseUrl() + DreamloDouble::ReadCode + "/pipe");
    std::printf("[ measure  ] %s: answered after %.0f ms, longest poll %.2f ms\n", GetParam().name,
                Ms(outcome.took), Ms(outcome.longestPoll));
    ASSERT_TRUE(outcome.response) << "no answer after " << Ms(GiveUpAfter) << " ms";
    EXPECT_EQ(outcome.response->status, GetParam().status);
    EXPECT_EQ(outcome.response->Succeeded(), GetParam().status == 200);
    EXPECT_THAT(outcome.response->body, ::testing::StartsWith(GetParam().body));
    // An oversized body is the server's answer cut at the limit, not a failure.
    const bool huge = GetParam().fault == DreamloDouble::Fault::HugeBody;
    EXPECT_EQ(outcome.response->truncated, huge);
    if (huge) {
        EXPECT_EQ(outcome.response->body, std::string(ShortLimits.largestBody, 'x'));
    }
    EXPECT_LT(outcome.longestPoll, 100ms) << "a frame waited on the network";
}

INSTANTIATE_TEST_SUITE_P(
    Server, CurlFaultTest,
    ::testing::Values(FaultCase{"RefusesConnections", DreamloDouble::Fault::RefuseConnections, 0, ""},
                      FaultCase{"NeverAnswers", DreamloDouble::Fault::NeverAnswer, 0, ""},
                      FaultCase{"TricklesAByteASecond", DreamloDouble::Fault::OneBytePerSecond, 0, ""},
                      FaultCase{"SendsGarbage", DreamloDouble::Fault::Garbage, 200, "\x01\xff<html>"},
                      FaultCase{"SendsAHugeBody", DreamloDouble::Fault::HugeBody, 200, "xxxx"},
                      FaultCase{"AnswersAnError", DreamloDouble::Fault::ErrorStatus, 500, "Internal error"}),
    [](const ::testing::TestParamInfo<FaultCase>& each) { return std::string(each.param.name); });

TEST(CurlHttpClientTest, TakesOnlyWebAddresses) {
    CurlHttpClient client(ShortLimits);
    // libcurl itself can handle file and ftp addresses, so the client has to turn them down. A
    // refusal still arrives through the handler, as status 0 with an empty body, so callers need
    // no second error path.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "not an address"}) {
        const Outcome outcome = Fetch(client, url);
        ASSERT_TRUE(outcome.response) << url;
        EXPECT_EQ(outcome.response->status, 0) << url;
        EXPECT_EQ(outcome.response->body, "") << url;
    }
}

} // namespace
} // namespace Engine::Testing
