// Two servers on one database, as behind a load balancer: writes of one name that race through
// both are judged one after the other, so no write is answered as stored that is not.
#include "tests/support/BoardBackends.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace Velmora::Testing {
namespace {

class SharedBoardTest : public ::testing::TestWithParam<BoardBackend> {
protected:
    std::unique_ptr<Board::BoardStore> Store() const { return MakeStore(GetParam(), folder.Path()); }

    const IngameTempDir folder;
};

int Status(int port, const std::string& target) {
    httplib::Client client("127.0.0.1", port);
    const httplib::Result answer = client.Get(target.c_str());
    return answer ? answer->status : 0;
}

TEST_P(SharedBoardTest, ANewNameSentToTwoServersAtOnceIsJudgedOnce) {
    if (const std::string missing = BackendMissing(GetParam()); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const Board::ServerSettings settings = BoardServerRun::Settings("shared" + BackendName(GetParam()));
    BoardServerRun first(Store(), settings);
    BoardServerRun second(Store(), settings);
    const std::string write = std::string("/lb/") + DreamloDouble::WriteCode + "/add/";
    for (int round = 0; round < 40; ++round) {
        // Level 5 and level 9 for a name nobody has: whichever comes first enters, and the other
        // is judged against it (9 after 5 climbs too far; 5 after 9 keeps 9).
        const std::string name = "racer" + std::to_string(round);
        int low = 0;
        int high = 0;
        std::thread lowWriter([&] { low = Status(first.Port(), write + name + "/5"); });
        std::thread highWriter([&] { high = Status(second.Port(), write + name + "/9"); });
        lowWriter.join();
        highWriter.join();
        httplib::Client reader("127.0.0.1", first.Port());
        const httplib::Result line =
            reader.Get((std::string("/lb/") + DreamloDouble::ReadCode + "/pipe-get/" + name).c_str());
        ASSERT_TRUE(line);
        const std::string stored = line->body.substr(0, line->body.find('|', line->body.find('|') + 1));
        if (stored == name + "|5") {
            EXPECT_EQ(low, 200) << name;
            EXPECT_EQ(high, 403) << name << ": level 9 was answered as stored, yet the board kept 5";
        } else {
            EXPECT_EQ(stored, name + "|9");
            EXPECT_EQ(high, 200) << name;
            EXPECT_EQ(low, 200) << name << ": a lower level after 9 is kept, not refused";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Server, SharedBoardTest,
                         ::testing::Values(BoardBackend::Sqlite, BoardBackend::Postgres),
                         [](const auto& backend) { return BackendName(backend.param); });

} // namespace
} // namespace Velmora::Testing
