// The daily reminder against a device that shows what is due: every start clears the app's
// notifications and registers the channel; each trip to the background moves the one reminder
// to a day after it; coming back leaves it; it fires once.
#include "game/services/NotificationManager.h"

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/EventNotifications.h"
#include "engine/platform/LocalNotifications.h"
#include "tests/support/IngameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// 2026-12-24 20:00:00 UTC, and the hours and minutes after it.
constexpr int64_t evening = 1'798'142'400;
// Times here are in seconds, like the fire times the reminders carry; a day is 24 * 60 * 60 =
// 86,400 of them.
constexpr int64_t minute = 60;
constexpr int64_t day = 24 * 60 * minute;

// A phone's notification area: reminders wait until their fire time and are then shown once.
class FakeDevice final : public Engine::LocalNotifications {
public:
    void CreateChannel(std::string_view id, std::string_view name, std::string_view description) override {
        calls.push_back("channel " + std::string(id) + " | " + std::string(name) + " | " +
                        std::string(description));
    }
    // A second call adds a reminder and does not replace the first, so a manager that schedules
    // without cancelling would leave two in the list.
    void Schedule(const Engine::Reminder& reminder) override {
        calls.push_back("schedule");
        scheduled.push_back(reminder);
    }
    // Waiting and shown reminders go together, but the record of calls stays, so a test can still
    // check the order of requests.
    void CancelAll() override {
        calls.push_back("cancel_all");
        scheduled.clear();
        shown.clear();
    }
    // The device's clock reaches time: what is due is shown.
    void ReachTime(int64_t time) {
        // The test for what is due also moves it: a reminder is copied to shown just before it is
        // erased, so it can't be shown twice. A fire time equal to time is due; one second later
        // is not.
        std::erase_if(scheduled, [&](const Engine::Reminder& reminder) {
            if (reminder.fireAt > time) {
                return false;
            }
            shown.push_back(reminder);
            return true;
        });
    }

    std::vector<std::string> calls;
    std::vector<Engine::Reminder> scheduled;
    std::vector<Engine::Reminder> shown;
};

// Keeping just the fire times lets one ElementsAre check both how many reminders there are and
// when they fire.
std::vector<int64_t> FireTimes(const std::vector<Engine::Reminder>& reminders) {
    std::vector<int64_t> times;
    for (const Engine::Reminder& reminder : reminders) {
        times.push_back(reminder.fireAt);
    }
    return times;
}

class NotificationManagerTest : public ::testing::Test {
protected:
    // A start of the app: the manager in a fresh runtime, through its first frame.
    void StartApp() {
        // Only the runtime is replaced on a second start. The device and now belong to the
        // fixture, so a reminder shown earlier is still there for the new manager to clear.
        runtime = std::make_unique<Engine::Runtime>();
        // The lambda reads now at each call, so a test moves the manager's time by assigning to
        // the field.
        runtime->CreateObject("NotificationManager").AddComponent<NotificationManager>([this] {
            return now;
        });
        runtime->Step(1.0f / 60.0f);
    }
    void GoAwayAt(int64_t time) {
        // The time must be set before the pause, because the reminder's fire time is counted from
        // it. The device catches up first too, so that what fell due while the app was open is
        // shown before the pause cancels it.
        now = time;
        device.ReachTime(time);
        runtime->SetApplicationPaused(true);
    }
    void ComeBackAt(int64_t time) {
        now = time;
        device.ReachTime(time);
        runtime->SetApplicationPaused(false);
    }

    // Members are destroyed in reverse order: the runtime goes first, then the installation, and
    // the device they use last.
    FakeDevice device;
    Engine::BackendSlot<Engine::LocalNotifications>::Scope deviceInstalled =
        Engine::LocalNotifications::Use(device);
    // Starting 300 seconds before evening tells a reminder counted from the start apart from one
    // counted from the pause.
    int64_t now = evening - 5 * minute;
    std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(NotificationManagerTest, EveryStartClearsTheAppsNotificationsThenRegistersTheChannel) {
    StartApp();
    EXPECT_THAT(device.calls, ElementsAre("cancel_all", "channel daily_notification_chanel_id | Daily "
                                                        "Notification Channel | Generic Notifications"));
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(device.calls.size(), 2u) << "only on the first frame";
}

TEST_F(NotificationManagerTest, TheLastTripToTheBackgroundSetsTheOneReminderADayLater) {
    StartApp();
    GoAwayAt(evening);
    ComeBackAt(evening + 30 * minute);
    GoAwayAt(evening + 60 * minute);
    // The first trip's reminder for evening + 86,400 is cancelled by the second trip, which leaves
    // evening + 3,600 + 86,400 = evening + 90,000.
    EXPECT_THAT(FireTimes(device.scheduled), ElementsAre(evening + 60 * minute + day));
    const Engine::Reminder& reminder = device.scheduled.front();
    EXPECT_EQ(reminder.title, "Hey. What's up !!!");
    EXPECT_EQ(reminder.text, "Come back. There are new levels !!!");
    EXPECT_EQ(reminder.channelId, "daily_notification_chanel_id");
    EXPECT_EQ(reminder.icon, "icon");
}

TEST_F(NotificationManagerTest, ComingBackLeavesTheReminderScheduled) {
    StartApp();
    GoAwayAt(evening);
    ComeBackAt(evening + 30 * minute);
    EXPECT_THAT(FireTimes(device.scheduled), ElementsAre(evening + day));
    // Two calls come from the start and two from the pause; the return adds none.
    EXPECT_THAT(device.calls,
                ElementsAre("cancel_all", ::testing::StartsWith("channel"), "cancel_all", "schedule"));
}

TEST_F(NotificationManagerTest, ALeftAppIsRemindedOnceADayLaterAndNeverAgain) {
    StartApp();
    GoAwayAt(evening);
    device.ReachTime(evening + day - 1);
    EXPECT_THAT(device.shown, IsEmpty());
    // Only the device's clock moves, as the app stays in the background. The first round shows the
    // reminder and the other two must add nothing.
    for (int days = 1; days <= 3; ++days) {
        device.ReachTime(evening + days * day);
    }
    EXPECT_THAT(FireTimes(device.shown), ElementsAre(evening + day));
    EXPECT_THAT(device.scheduled, IsEmpty());
}

TEST_F(NotificationManagerTest, OpeningTheAppAgainClearsAShownReminder) {
    StartApp();
    GoAwayAt(evening);
    device.ReachTime(evening + day);
    ASSERT_EQ(device.shown.size(), 1u);
    // This is a new start and not a return, so now is set directly and no resume reaches the old
    // runtime.
    now = evening + day + 10 * minute;
    StartApp();
    EXPECT_THAT(device.shown, IsEmpty());
    EXPECT_THAT(device.scheduled, IsEmpty());
}

// A headless run's notifications: what the manager asks is logged, in order, with the fire time.
TEST_F(NotificationManagerTest, AHeadlessRunLogsEveryRequest) {
    Engine::EventNotifications logged;
    const auto installed = Engine::LocalNotifications::Use(logged);
    std::ostringstream log;
    const Engine::Clock clock;
    // The sink points at two locals of this test, so it has to be taken away again before they go
    // out of scope.
    Engine::EventLog::SetSink(&log, &clock);
    StartApp();
    GoAwayAt(evening);
    Engine::EventLog::SetSink(nullptr, nullptr);

    std::vector<std::string> ops;
    for (const nlohmann::json& event : ParseEvents(log.str(), "notification")) {
        ops.push_back(event["op"]);
    }
    EXPECT_THAT(ops, ElementsAre("cancel_all", "channel", "cancel_all", "schedule"));
    const nlohmann::json scheduled = ParseEvents(log.str(), "notification").back();
    EXPECT_EQ(scheduled["fire_at"], evening + day);
    EXPECT_EQ(scheduled["channel"], "daily_notification_chanel_id");
    // The channel request is the second event. Its id must equal the channel the reminder names,
    // checked just above.
    EXPECT_EQ(ParseEvents(log.str(), "notification")[1]["id"], "daily_notification_chanel_id");
}

} // namespace
} // namespace Velmora::Testing
