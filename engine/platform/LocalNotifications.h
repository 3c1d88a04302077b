#pragma once

#include <string_view>

namespace Engine {

// Notifications the device shows on its own while the app is closed, the backend a
// platform's notification system plugs in as. The app keeps at most one reminder scheduled.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Registers the channel reminders are posted on (the platform lists it in its settings);
    // creating it again changes nothing.
    virtual void CreateChannel(std::string_view id, std::string_view name, std::string_view description) = 0;
    // Schedules the reminder delaySeconds from now, replacing one already scheduled.
    virtual void ScheduleReminder(std::string_view channelId, std::string_view title, std::string_view text,
                                  double delaySeconds) = 0;
    // Takes back every scheduled reminder and clears the ones shown.
    virtual void CancelAll() = 0;
};

// A platform without local notifications: no reminder is ever shown.
class NullLocalNotifications final : public LocalNotifications {
public:
    void CreateChannel(std::string_view, std::string_view, std::string_view) override {}
    void ScheduleReminder(std::string_view, std::string_view, std::string_view, double) override {}
    void CancelAll() override {}
};

} // namespace Engine
