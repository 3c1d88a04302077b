// What velmora-leaderboard does about requests that are not the game's: too many writes from
// one address, oversized requests, other web origins, and what its log may hold.
#include "tests/support/BoardBackends.h"
#include "tests/support/ChildProcesses.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string Write = std::string("/lb/") + DreamloDouble::WriteCode;
const std::string Read = std::string("/lb/") + DreamloDouble::ReadCode;

// Gives each test a server of its own on SQLite and a client for it. A derived fixture passes
// other settings through the constructor, because the server is started with them before a test
// body runs.
class ServerSafetyTest : public ::testing::Test {
protected:
    explicit ServerSafetyTest(Board::ServerSettings settings = BoardServerRun::Settings())
        : board(BoardBackend::Sqlite, std::move(settings)) {
        // Targets go out exactly as written: a second encoding would change "%7c" before the
        // server and its log see it.
        client.set_url_encode(false);
    }

    // The answer's status, or 0 when no answer came, which no expected status equals.
    int Status(const std::string& target, const httplib::Headers& headers = {}) {
        const httplib::Result answer = client.Get(target.c_str(), headers);
        return answer ? answer->status : 0;
    }

    static Board::ServerSettings Limited() {
        Board::ServerSettings settings = BoardServerRun::Settings();
        // Sixty writes a minute, which is one a second, with a burst of three.
        settings.writeRate = {60.0, 3.0};
        return settings;
    }

    // Must stay declared before client, whose initialiser asks it for the address. Cutting the
    // last four characters, "/lb/", leaves the scheme, host and port that httplib wants.
    BoardUnderTest board;
    httplib::Client client{board.BaseUrl().substr(0, board.BaseUrl().size() - 4)};
};

class WriteLimitTest : public ServerSafetyTest {
protected:
    WriteLimitTest() : ServerSafetyTest(Limited()) {}
};

// A, B and C use up the burst of three and D is refused, as the server's clock stands still until
// Advance. One second earns one write: D takes it and E is refused, and must not have reached the
// board either.
TEST_F(WriteLimitTest, AnAddressWritesItsBurstThenAtTheRateAndReadsOnRegardless) {
    EXPECT_EQ(Status(Write + "/add/A/1"), 200);
    EXPECT_EQ(Status(Write + "/add/B/1"), 200);
    EXPECT_EQ(Status(Write + "/add/C/1"), 200);
    EXPECT_EQ(Status(Write + "/add/D/1"), 429);
    EXPECT_EQ(Status(Read + "/pipe"), 200);
    board.Advance(std::chrono::seconds(1)); // one write a second
    EXPECT_EQ(Status(Write + "/add/D/1"), 200);
    EXPECT_EQ(Status(Write + "/add/E/1"), 429);
    const httplib::Result read = client.Get((Read + "/pipe").c_str());
    ASSERT_TRUE(read);
    EXPECT_THAT(read->body, Not(HasSubstr("E|")));
}

// Behind a trusted proxy each player has a burst of their own; anyone else's X-Forwarded-For
// is no reason to count a write elsewhere.
TEST_F(ServerSafetyTest, CountsWritesByTheAddressATrustedProxyNames) {
    Board::ServerSettings proxied = Limited();
    proxied.trustedProxies = {"127.0.0.1"};
    BoardUnderTest behindProxy(BoardBackend::Sqlite, proxied);
    httplib::Client proxy(behindProxy.BaseUrl().substr(0, behindProxy.BaseUrl().size() - 4));
    const auto status = [](httplib::Client& sender, const std::string& target, const std::string& forwarded) {
        const httplib::Result answer = sender.Get(target.c_str(), {{"X-Forwarded-For", forwarded}});
        return answer ? answer->status : 0;
    };
    // These three writes use up the burst of 203.0.113.7.
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_EQ(status(proxy, Write + "/add/" + name + "/1", "203.0.113.7"), 200);
    }
    EXPECT_EQ(status(proxy, Write + "/add/D/1", "203.0.113.7"), 429);
    // The last entry is the one the proxy added; those before it come from the sender, who could
    // otherwise invent a new address for each write.
    EXPECT_EQ(status(proxy, Write + "/add/D/1", "198.51.100.1, 203.0.113.7"), 429)
        << "the proxy's own entry counts";
    EXPECT_EQ(status(proxy, Write + "/add/D/1", "203.0.113.8"), 200);

    Board::ServerSettings direct = Limited();
    BoardUnderTest noProxy(BoardBackend::Sqlite, direct);
    httplib::Client player(noProxy.BaseUrl().substr(0, noProxy.BaseUrl().size() - 4));
    for (const char* forwarded : {"10.0.0.1", "10.0.0.2", "10.0.0.3"}) {
        EXPECT_EQ(status(player, Write + "/add/" + std::string(forwarded) + "/1", forwarded), 200);
    }
    EXPECT_EQ(status(player, Write + "/add/E/1", "10.0.0.4"), 429);
}

// A name of 2000 letters makes the request line too long (414), and a hundred extra headers are
// too many (431). The plain read afterwards shows that the server still answers.
TEST_F(ServerSafetyTest, RefusesOversizedRequestsBeforeTheyReachABoard) {
    EXPECT_EQ(Status(Write + "/add/" + std::string(2000, 'a') + "/1"), 414);
    httplib::Headers many;
    for (int i = 0; i < 100; ++i) {
        many.emplace("X-Filler-" + std::to_string(i), "x");
    }
    EXPECT_EQ(Status(Read + "/pipe", many), 431);
    EXPECT_EQ(Status(Read + "/pipe"), 200);
}

TEST_F(ServerSafetyTest, LetsOnlyTheGamesWebOriginRead) {
    const httplib::Result game = client.Get((Read + "/pipe").c_str(), {{"Origin", "http://localhost:8000"}});
    ASSERT_TRUE(game);
    EXPECT_EQ(game->get_header_value("Access-Control-Allow-Origin"), "http://localhost:8000");
    // The read itself is still answered; it is the browser that withholds an answer without this
    // header from the page.
    const httplib::Result other = client.Get((Read + "/pipe").c_str(), {{"Origin", "http://evil.example"}});
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
    // The question a browser may send ahead of a request: answered without a body, naming GET as
    // the only method.
    const httplib::Result asked =
        client.Options((Read + "/pipe").c_str(), {{"Origin", "http://localhost:8000"}});
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->status, 204);
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Origin"), "http://localhost:8000");
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Methods"), "GET");
}

TEST_F(ServerSafetyTest, AnswersItsHealth) {
    const httplib::Result health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(nlohmann::json::parse(health->body).at("status"), "ok");
}

// The write code is in every request the game sends: the log shows where it was, never it.
TEST_F(ServerSafetyTest, LogsEveryRequestWithoutAnyCode) {
    const std::string code = DreamloDouble::WriteCode;
    // The codes appear in their usual place, cut to 40 characters, under another path, and in a
    // query. The statuses are ignored in this loop, since refused requests are logged too.
    for (const std::string& target :
         {Write + "/add-pipe/Big+Al/3", Write + "/add-pipe/a%7cb/3", Write + "/pipe", Read + "/pipe",
          "/lb/" + code.substr(0, 40) + "/add/x/1", "/elsewhere/" + code + "/add/x/1",
          "/lb/" + code + "?" + code}) {
        Status(target);
    }
    // A line is written once its answer has gone.
    ASSERT_TRUE(Eventually([this] { return board.LogLines().size() == 7; }));
    const std::vector<std::string> lines = board.LogLines();
    for (const std::string& line : lines) {
        // Searching for the first 40 characters finds the whole code as well as the shortened one
        // sent above.
        EXPECT_THAT(line, Not(HasSubstr(code.substr(0, 40))));
        EXPECT_THAT(line, Not(HasSubstr(DreamloDouble::ReadCode)));
    }
    // So lines of requests sent one after another may come in either order.
    std::map<std::string, nlohmann::json> byTarget;
    for (const std::string& line : lines) {
        const nlohmann::json logged = nlohmann::json::parse(line);
        EXPECT_EQ(logged.at("event"), "access");
        byTarget[logged.at("target")] = logged;
    }
    // Asserted first, because operator[] on a missing target would add an empty entry instead of
    // failing here.
    ASSERT_TRUE(byTarget.contains("/lb/<write>/add-pipe/Big+Al/3"));
    EXPECT_EQ(byTarget["/lb/<write>/add-pipe/Big+Al/3"].at("status"), 200);
    EXPECT_EQ(byTarget["/lb/<write>/add-pipe/Big+Al/3"].at("remote"), "127.0.0.1");
    // "%7c" is an encoded "|", the character that separates the fields of a board line, so such a
    // name is refused.
    EXPECT_EQ(byTarget["/lb/<write>/add-pipe/a%7cb/3"].at("status"), 400);
    EXPECT_EQ(byTarget["/lb/<read>/pipe"].at("status"), 200);
    EXPECT_TRUE(byTarget.contains("/elsewhere/<code>/add/x/1"));
}

} // namespace
} // namespace Velmora::Testing
