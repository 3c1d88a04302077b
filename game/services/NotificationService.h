#pragma once

namespace Velmora {

// The daily reminder. Game code asks nothing of it: it acts on its own when the app starts
// and goes to the background, so the interface has no calls; it gives the registry one kind
// of entry for the service whether the platform has notifications or not.
class NotificationService {
public:
    virtual ~NotificationService() = default;
};

// The game without notifications: no reminder.
class NullNotificationService final : public NotificationService {};

} // namespace Velmora
