/*
 * Each notification call becomes one log event told apart by its "op" field, and no state is kept
 * between calls. A schedule therefore does not replace an earlier one here; a reader of the log
 * has to apply that rule.
 */
#include "engine/platform/EventNotifications.h"

#include "engine/core/EventLog.h"

#include <string>

namespace Engine {

void EventNotifications::CreateChannel(std::string_view id, std::string_view name,
                                       std::string_view description) {
    // Checked first so that no strings are copied while the log is off.
    if (EventLog::Enabled()) {
        EventLog::Emit("notification", {{"op", "channel"},
                                        {"id", std::string(id)},
                                        {"name", std::string(name)},
                                        {"description", std::string(description)}});
    }
}

void EventNotifications::Schedule(const Reminder& reminder) {
    if (EventLog::Enabled()) {
        // The reminder's icon is not part of the event.
        EventLog::Emit("notification", {{"op", "schedule"},
                                        {"channel", reminder.channelId},
                                        {"title", reminder.title},
                                        {"text", reminder.text},
                                        {"fire_at", reminder.fireAt}});
    }
}

void EventNotifications::CancelAll() {
    if (EventLog::Enabled()) {
        EventLog::Emit("notification", {{"op", "cancel_all"}});
    }
}

} // namespace Engine
