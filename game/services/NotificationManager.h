#pragma once

#include "engine/core/Component.h"
#include "engine/platform/WallClock.h"
#include "game/services/NotificationService.h"

#include <cstdint>
#include <string>

namespace Velmora {

// The daily reminder. Nothing calls it: on its first frame it clears every notification of
// the app and registers its channel; each time the app goes to the background it replaces
// any reminder with one fireTime seconds later. Returning leaves the reminder scheduled. It
// posts through the platform's notifications (Engine::LocalNotifications).
class NotificationManager : public Engine::Behaviour<NotificationManager>, public NotificationService {
public:
    NotificationManager() = default;
    // With the clock the fire time is counted from.
    explicit NotificationManager(Engine::WallClock clock) : now(std::move(clock)) {}

protected:
    void Start() override;
    void OnApplicationPause(bool pause) override;

private:
    std::string dailyNotificationTitle = "Hey. What's up !!!";
    std::string dailyNotificationText = "Come back. There are new levels !!!";
    int32_t fireTime = 86400;
    std::string dailyNotificationChanelID = "daily_notification_chanel_id";
    Engine::WallClock now = Engine::SystemWallSeconds;
};

} // namespace Velmora
