#pragma once

#include "engine/core/BackendSlot.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// One reminder: shown once at its fire time (seconds since 1970-01-01 UTC), never repeated.
struct Reminder {
    std::string channelId;
    std::string title;
    std::string text;
    // The icon the app package provides for notifications.
    std::string icon;
    int64_t fireAt = 0;
};

// Notifications the device shows on its own while the app is closed, the backend a
// platform's notification system plugs in as. The host installs the platform's; until then
// none answers and no reminder is ever shown. The app keeps at most one reminder scheduled.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Registers the channel reminders are posted on (the platform lists it in its settings);
    // creating it again changes nothing.
    virtual void CreateChannel(std::string_view id, std::string_view name, std::string_view description) = 0;
    // Schedules the reminder, replacing one already scheduled.
    virtual void Schedule(const Reminder& reminder) = 0;
    // Takes back every scheduled reminder and clears the ones shown.
    virtual void CancelAll() = 0;

    [[nodiscard]] static BackendSlot<LocalNotifications>::Scope Use(LocalNotifications& notifications) {
        return slot.Use(notifications);
    }
    static LocalNotifications& Current() { return slot.Current(); }

private:
    static LocalNotifications& None();

    static inline constinit BackendSlot<LocalNotifications> slot{&None};
};

// A device without notifications.
class NoNotifications final : public LocalNotifications {
public:
    void CreateChannel(std::string_view /*id*/, std::string_view /*name*/,
                       std::string_view /*description*/) override {}
    void Schedule(const Reminder& /*reminder*/) override {}
    void CancelAll() override {}
};

inline LocalNotifications& LocalNotifications::None() {
    static NoNotifications none;
    return none;
}

} // namespace Engine
