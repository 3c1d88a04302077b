// The desktop's reminder through the user's systemd, against stand-ins for systemd-run,
// systemctl and notify-send first on PATH that write down their arguments: the timer runs
// notify-send at the fire time under the game's own unit, cancelling stops exactly that unit,
// and without a systemd user instance the reminder is kept in a file and shown by the game.
#include "engine/platform/SystemdNotifications.h"

#include "tests/support/IngameTempDir.h"
#include "tests/support/ScopedEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The tests' time zero. What matters is the distance from it: a reminder due at start + 86400 must
// give --on-active=86400s.
constexpr int64_t start = 1'798'142'400;

// Member order matters here: path and keptFile are built from bin and data, and notifications
// comes last because it takes keptFile and reads now. It is also destroyed first, while both
// folders still exist.
class SystemdNotificationsTest : public ::testing::Test {
protected:
    SystemdNotificationsTest()
        : path("PATH", (bin.Path().string() + ":" + std::getenv("PATH")).c_str()),
          keptFile(data.Path() / "velmora" / "reminder.json") {
        for (const char* program : {"systemd-run", "systemctl", "notify-send"}) {
            // Each call's arguments, one a line, then a blank line; written aside and moved in
            // place, so that a record is whole once it is there. systemd-run exits with the
            // status in its status file.
            const fs::path standIn = bin.Path() / program;
            std::ofstream(standIn)
                << "#!/bin/sh\n"
                << "record='" << Record(program).string() << "'\n"
                << "{ cat \"$record\" 2>/dev/null; printf '%s\\n' \"$@\" ''; } > \"$record.part\"\n"
                << "mv \"$record.part\" \"$record\"\n"
                << "exit $(cat '" << bin.Path().string() << "/status' 2>/dev/null || echo 0)\n";
            fs::permissions(standIn, fs::perms::owner_all);
        }
    }

    fs::path Record(const char* program) const { return bin.Path() / (std::string(program) + ".calls"); }
    // The calls a stand-in got, each its list of arguments.
    std::vector<std::vector<std::string>> Calls(const char* program) const {
        // Begins with one open list; each blank line closes it and opens the next. A record of
        // "--user", "stop", "" thus gives one full list and one empty one, and the empty one is
        // dropped at the end. With no record file the loop does not run and the result is no
        // calls. An empty argument would read as the end of a call.
        std::vector<std::vector<std::string>> calls(1);
        std::ifstream record(Record(program));
        for (std::string line; std::getline(record, line);) {
            if (line.empty()) {
                calls.emplace_back();
            } else {
                calls.back().push_back(line);
            }
        }
        calls.pop_back();
        return calls;
    }
    void SystemdRunExits(int status) { std::ofstream(bin.Path() / "status") << status; }

    // The text starts with a dash on purpose of the check: notify-send would take it for an option
    // without the "--" that notifySend expects ahead of it.
    Reminder DueAt(int64_t fireAt) const {
        return {.channelId = "daily",
                .title = "Hey. What's up !!!",
                .text = "-Come back",
                .icon = "icon",
                .fireAt = fireAt};
    }

    const Velmora::Testing::IngameTempDir bin;
    const Velmora::Testing::IngameTempDir data;
    const Velmora::Testing::ScopedEnvironment path;
    const fs::path keptFile;
    // The clock handed to notifications reads this through the captured this, so assigning to it
    // moves time without waiting.
    int64_t now = start;
    SystemdNotifications notifications{keptFile, [this] {
                                           return now;
                                       }};
};

// The whole command as systemd-run receives it. When the game starts notify-send itself, the
// program name is not among the recorded arguments, so that comparison skips the first element.
const std::vector<std::string> notifySend = {"notify-send", "--app-name=Velmora", "--icon=icon",
                                             "--",          "Hey. What's up !!!", "-Come back"};

TEST_F(SystemdNotificationsTest, TheReminderIsATransientUserTimerOfTheGamesOwnUnitRunningNotifySend) {
    notifications.Schedule(DueAt(start + 86400));
    std::vector<std::string> expected = {"--user",
                                         "--quiet",
                                         "--collect",
                                         "--unit=velmora-reminder",
                                         "--description=Hey. What's up !!!",
                                         "--on-active=86400s",
                                         "--timer-property=AccuracySec=1s"};
    // The command has to follow systemd-run's own options, and the match below is exact in both
    // order and number.
    expected.insert(expected.end(), notifySend.begin(), notifySend.end());
    EXPECT_THAT(Calls("systemd-run"), ElementsAre(ElementsAreArray(expected)));

    notifications.CancelAll();
    EXPECT_THAT(Calls("systemctl"), ElementsAre(ElementsAre("--user", "stop", "velmora-reminder.timer")));
    EXPECT_FALSE(fs::exists(keptFile)) << "a timer needs no file";
    now = start + 86400;
    notifications.EndOfFrame();
    EXPECT_THAT(Calls("notify-send"), IsEmpty()) << "the timer shows it, not the game";
}

TEST_F(SystemdNotificationsTest, WithoutASystemdUserInstanceTheGameKeepsTheReminderAndShowsItWhenDue) {
    SystemdRunExits(1);
    testing::internal::CaptureStderr();
    // The first attempt fails with status 1. The second Schedule must then go straight to the
    // file, which leaves one systemd-run call and one message for two reminders.
    notifications.Schedule(DueAt(start + 100));
    notifications.CancelAll();
    notifications.Schedule(DueAt(start + 200));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("no systemd user session"));
    // The first and last occurrence coincide when the message appears once; the check above has
    // already ruled out that it is missing.
    EXPECT_EQ(said.find("no systemd"), said.rfind("no systemd")) << "said once: " << said;
    EXPECT_EQ(Calls("systemd-run").size(), 1u) << "not tried again in this run";

    ASSERT_TRUE(fs::exists(keptFile));
    EXPECT_EQ((fs::status(keptFile).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write);
    const nlohmann::json kept = nlohmann::json::parse(std::ifstream(keptFile));
    // The time is that of the second reminder, so the cancelled one at start + 100 has not
    // survived.
    EXPECT_EQ(kept["fire_at"], start + 200);
    EXPECT_EQ(kept["title"], "Hey. What's up !!!");

    // One second early shows nothing; at start + 200 exactly the reminder is due.
    now = start + 199;
    notifications.EndOfFrame();
    EXPECT_THAT(Calls("notify-send"), IsEmpty());
    now = start + 200;
    notifications.EndOfFrame();
    // A second frame at the same time must not show it again.
    notifications.EndOfFrame();
    // notify-send runs detached; give it a moment to write its record.
    for (int wait = 0; wait < 400 && Calls("notify-send").empty(); ++wait) {
        // At most 400 waits of 5 ms, about two seconds, and the loop ends as soon as a record
        // appears.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_THAT(Calls("notify-send"),
                ElementsAre(ElementsAreArray(notifySend.begin() + 1, notifySend.end())));
    EXPECT_FALSE(fs::exists(keptFile)) << "shown once, then gone";
}

TEST_F(SystemdNotificationsTest, CancellingDropsAKeptReminder) {
    SystemdRunExits(1);
    testing::internal::CaptureStderr();
    notifications.Schedule(DueAt(start + 100));
    // Takes the expected message about the missing session out of the test's output.
    testing::internal::GetCapturedStderr();
    notifications.CancelAll();
    EXPECT_FALSE(fs::exists(keptFile));
    now = start + 500;
    notifications.EndOfFrame();
    // A notify-send started by mistake would run detached, so it gets time to leave a record
    // before the check that there is none.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_THAT(Calls("notify-send"), IsEmpty());
}

} // namespace
} // namespace Engine
