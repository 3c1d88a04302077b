// The event log writes any text it is handed: bytes that are not UTF-8 come out as U+FFFD and
// the line stays one valid JSON object, with the rest of its fields.
#include "engine/core/EventLog.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace Engine {
namespace {

class EventLogTest : public ::testing::Test {
protected:
    EventLogTest() { EventLog::SetSink(&sink, nullptr); }
    ~EventLogTest() override { EventLog::SetSink(nullptr, nullptr); }

    std::ostringstream sink;
};

TEST_F(EventLogTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    const nlohmann::json entries = nlohmann::json::array({{{"name", "\xff\xfeName"}, {"level", 3}}});
    EventLog::Emit("leaderboard_board",
                   {{"entries", entries}, {"path", "/tmp/cache\xff/x.png"}, {"saved", true}});

    const std::string written = sink.str();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.find('\n'), written.size() - 1) << "one line";
    const nlohmann::json line = nlohmann::json::parse(written);
    EXPECT_EQ(line["event"], "leaderboard_board");
    EXPECT_EQ(line["entries"][0]["name"], "\xEF\xBF\xBD\xEF\xBF\xBDName");
    EXPECT_EQ(line["entries"][0]["level"], 3);
    EXPECT_EQ(line["path"], "/tmp/cache\xEF\xBF\xBD/x.png");
    EXPECT_EQ(line["saved"], true);
}

TEST_F(EventLogTest, ValidTextIsWrittenAsItIs) {
    EventLog::Emit("named", {{"name", "Zoë \x1b"}});
    EXPECT_EQ(nlohmann::json::parse(sink.str())["name"], "Zoë \x1b");
    EXPECT_EQ(sink.str().find('\x1b'), std::string::npos) << "a control character is escaped in JSON";
}

} // namespace
} // namespace Engine
