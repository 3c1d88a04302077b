/*
 * Keeps one reminder ahead of the player: the start registers the channel under the same id that
 * each later pause schedules with.
 */
#include "game/services/NotificationManager.h"

#include "engine/platform/LocalNotifications.h"

namespace Velmora {

// Every start clears what an earlier run left, shown or scheduled.
void NotificationManager::Start() {
    Engine::LocalNotifications& notifications = Engine::LocalNotifications::Current();
    notifications.CancelAll();
    notifications.CreateChannel(dailyNotificationChanelID, "Daily Notification Channel",
                                "Generic Notifications");
}

void NotificationManager::OnApplicationPause(bool pause) {
    if (!pause) {
        return;
    }
    Engine::LocalNotifications& notifications = Engine::LocalNotifications::Current();
    // Cancelling before scheduling leaves one reminder pending, however often the app is paused.
    notifications.CancelAll();
    // Counted from the latest pause: leaving at second 1000 gives 87400, leaving again at 5000
    // moves it to 91400.
    notifications.Schedule({.channelId = dailyNotificationChanelID,
                            .title = dailyNotificationTitle,
                            .text = dailyNotificationText,
                            .icon = "icon",
                            .fireAt = now() + fireTime});
}

} // namespace Velmora
