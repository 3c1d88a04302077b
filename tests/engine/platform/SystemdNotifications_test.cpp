// The desktop's reminder through the user's systemd, against stand-ins for systemd-run,
// systemctl and notify-send first on PATH that write down their arguments: the timer runs
// notify-send at the fire time under the game's own unit, cancelling stops exactly that unit,
// without a systemd user instance the reminder is kept in a file and shown by the game, and a
// user systemd that never answers holds no frame.
#include "engine/core/TextExcerpt.h"
#include "engine/platform/SystemdNotifications.h"

#include "tests/support/ChildProcesses.h"
#include "tests/support/ExpectedErrors.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/ScopedEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Engine::Testing::ExpectedErrors;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Velmora::Testing::ChildrenOfThisProcess;
using Velmora::Testing::Eventually;

// The tests' time zero. What matters is the distance from it: a reminder due at start + 86400 must
// give --on-active=86400s.
constexpr int64_t start = 1'798'142'400;

class SystemdNotificationsTest : public ::testing::Test {
protected:
    SystemdNotificationsTest()
        : path("PATH", (bin.Path().string() + ":" + std::getenv("PATH")).c_str()),
          keptFile(data.Path() / "velmora" / "reminder.json") {
        for (const char* program : {"systemd-run", "systemctl", "notify-send"}) {
            // Each call's arguments, one a line, then a blank line; written aside and moved in
            // place, so that a record is whole once it is there. Then it never ends when told
            // to hang, else exits with the status in the status file.
            const fs::path standIn = bin.Path() / program;
            std::ofstream(standIn)
                << "#!/bin/sh\n"
                << "record='" << Record(program).string() << "'\n"
                << "{ cat \"$record\" 2>/dev/null; printf '%s\\n' \"$@\" ''; } > \"$record.part\"\n"
                << "mv \"$record.part\" \"$record\"\n"
                << "[ -e \"$record.hangs\" ] && exec sleep 30\n"
                << "exit $(cat '" << bin.Path().string() << "/status' 2>/dev/null || echo 0)\n";
            fs::permissions(standIn, fs::perms::owner_all);
        }
    }

    fs::path Record(const char* program) const { return bin.Path() / (std::string(program) + ".calls"); }
    // The calls a stand-in got, each its list of arguments.
    std::vector<std::vector<std::string>> Calls(const char* program) const {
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
    void Hangs(const char* program) { std::ofstream(Record(program).string() + ".hangs"); }

    // Frames, each ending with the notifications' end of frame, until done() holds; false when
    // it never did. The longest of those frames is kept in longestFrame.
    template <class Done>
    bool FramesUntil(Done done) {
        return Eventually([&] {
            const auto began = std::chrono::steady_clock::now();
            notifications->EndOfFrame();
            longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - began);
            return done();
        });
    }
    // A call of the game's main thread, timed as a frame.
    template <class Call>
    void InFrame(Call call) {
        const auto began = std::chrono::steady_clock::now();
        call();
        longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - began);
    }
    // The game closes: the notifications hear the answers still to come, then the programs go.
    void Close() {
        notifications.reset();
        programs.reset();
    }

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
    int64_t now = start;
    std::chrono::steady_clock::duration longestFrame{};
    std::optional<ChildPrograms> programs{std::in_place, 300ms};
    std::optional<SystemdNotifications> notifications{std::in_place, *programs, keptFile, [this] {
                                                          return now;
                                                      }};
};

const std::vector<std::string> notifySend = {"notify-send", "--app-name=Velmora", "--icon=velmora",
                                             "--",          "Hey. What's up !!!", "-Come back"};

TEST_F(SystemdNotificationsTest, TheReminderIsATransientUserTimerOfTheGamesOwnUnitRunningNotifySend) {
    notifications->Schedule(DueAt(start + 86400));
    notifications->CancelAll();
    std::vector<std::string> expected = {"--user",
                                         "--quiet",
                                         "--collect",
                                         "--unit=velmora-reminder",
                                         "--description=Hey. What's up !!!",
                                         "--on-calendar=2026-12-25 20:00:00 UTC",
                                         "--timer-property=AccuracySec=1s",
                                         "--timer-property=Persistent=true"};
    expected.insert(expected.end(), notifySend.begin(), notifySend.end());
    now = start + 86400;
    ASSERT_TRUE(FramesUntil([&] { return !Calls("systemctl").empty(); }));
    Close();
    EXPECT_THAT(Calls("systemd-run"), ElementsAre(ElementsAreArray(expected)));
    EXPECT_THAT(Calls("systemctl"), ElementsAre(ElementsAre("--user", "stop", "velmora-reminder.timer")));
    EXPECT_FALSE(fs::exists(keptFile)) << "a timer needs no file";
    EXPECT_THAT(Calls("notify-send"), IsEmpty()) << "the timer shows it, not the game";
}

TEST_F(SystemdNotificationsTest, WithoutASystemdUserInstanceTheGameKeepsTheReminderAndShowsItWhenDue) {
    SystemdRunExits(1);
    ExpectedErrors errors;
    notifications->Schedule(DueAt(start + 100));
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(keptFile); }));
    notifications->CancelAll();
    notifications->Schedule(DueAt(start + 200));
    EXPECT_EQ(Calls("systemd-run").size(), 1u) << "not tried again in this run";
    EXPECT_EQ(Calls("systemctl").size(), 0u);

    ASSERT_TRUE(fs::exists(keptFile));
    EXPECT_EQ((fs::status(keptFile).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write);
    const nlohmann::json kept = nlohmann::json::parse(std::ifstream(keptFile));
    EXPECT_EQ(kept["fire_at"], start + 200);
    EXPECT_EQ(kept["title"], "Hey. What's up !!!");

    now = start + 199;
    notifications->EndOfFrame();
    now = start + 200;
    notifications->EndOfFrame();
    notifications->EndOfFrame();
    Close();
    EXPECT_EQ(errors.Take(), "velmora: warning: no systemd user session to schedule the reminder in "
                             "(systemd-run --user failed); it "
                             "is kept in " +
                                 Engine::QuotedPath(keptFile) +
                                 " and shown only if it falls due while the game runs\n");
    EXPECT_THAT(Calls("notify-send"),
                ElementsAre(ElementsAreArray(notifySend.begin() + 1, notifySend.end())));
    EXPECT_FALSE(fs::exists(keptFile)) << "shown once, then gone";
}

TEST_F(SystemdNotificationsTest, CancellingDropsAKeptReminder) {
    SystemdRunExits(1);
    testing::internal::CaptureStderr();
    notifications->Schedule(DueAt(start + 100));
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(keptFile); }));
    testing::internal::GetCapturedStderr();
    notifications->CancelAll();
    EXPECT_FALSE(fs::exists(keptFile));
    now = start + 500;
    notifications->EndOfFrame();
    Close();
    EXPECT_THAT(Calls("notify-send"), IsEmpty());
}

// The user's systemd takes the call and never answers, at the first frame's cancel or at the
// trip to the background's schedule: no frame waits, the stopped program is said once, the
// reminder is kept instead, and no child is left.
TEST_F(SystemdNotificationsTest, AUserSystemdThatNeverAnswersHoldsNoFrameAndTheReminderIsKept) {
    for (const char* hanging : {"systemctl", "systemd-run"}) {
        SCOPED_TRACE(hanging);
        Close();
        programs.emplace(300ms);
        notifications.emplace(*programs, keptFile, [this] { return now; });
        std::error_code ignored;
        fs::remove(keptFile, ignored);
        Hangs(hanging);
        ExpectedErrors errors;
        InFrame([&] { notifications->CancelAll(); });
        // Frames go on past the time limit of the cancel at the start.
        const auto later = std::chrono::steady_clock::now() + 400ms;
        ASSERT_TRUE(FramesUntil([&] { return std::chrono::steady_clock::now() >= later; }));
        InFrame([&] {
            notifications->CancelAll();
            notifications->Schedule(DueAt(start + 86400));
        });
        EXPECT_TRUE(FramesUntil([&] { return fs::exists(keptFile); }));
        EXPECT_LT(longestFrame, 100ms);
        EXPECT_TRUE(ChildrenOfThisProcess().empty());
        Close();
        const std::string said = errors.Take();
        EXPECT_EQ(said, "velmora: error: " + std::string(hanging) +
                            " did not finish within 300 ms; stopped it (Notifications)\n"
                            "velmora: warning: no systemd user session to schedule the reminder in (" +
                            hanging + " --user did not answer in time); it is kept in " +
                            Engine::QuotedPath(keptFile) +
                            " and shown only if it falls due while the game runs\n");
        fs::remove(Record(hanging).string() + ".hangs");
        fs::remove(Record("systemctl"), ignored);
        fs::remove(Record("systemd-run"), ignored);
    }
}

// A reminder file that cannot be written (its name taken by a folder) is said once, as what
// it is: the reminder is not kept, and is still shown from memory when due.
TEST_F(SystemdNotificationsTest, AFolderInTheReminderFilesPlaceGivesOneTrueMessage) {
    fs::create_directories(keptFile / "taken");
    SystemdRunExits(1);
    ExpectedErrors errors;
    notifications->Schedule(DueAt(start + 100));
    now = start + 100;
    ASSERT_TRUE(FramesUntil([&] { return !Calls("notify-send").empty(); }));
    Close();
    const std::string said = errors.Take();
    EXPECT_THAT(said,
                HasSubstr("velmora: error: no systemd user session to schedule the reminder in (systemd-run "
                          "--user failed), and it could not be kept in " +
                          Engine::QuotedPath(keptFile) + " ("));
    EXPECT_THAT(said, HasSubstr("); it is shown only if it falls due while the game runs\n"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(fs::is_directory(keptFile / "taken")) << "the folder is not the game's to remove";
}

} // namespace
} // namespace Engine
