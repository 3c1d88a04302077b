#pragma once

#include "engine/platform/LocalNotifications.h"

namespace Engine {

// The notifications of a run without a desktop (headless runs, tests): nothing is shown; each
// call is logged as the event "notification" with its "op": "channel" (with "id"),
// "cancel_all", or "schedule" (with "channel", "title", "text" and "fire_at", seconds since
// 1970-01-01 UTC).
class EventNotifications final : public LocalNotifications {
public:
    void CreateChannel(std::string_view id, std::string_view name, std::string_view description) override;
    void Schedule(const Reminder& reminder) override;
    void CancelAll() override;
};

} // namespace Engine
