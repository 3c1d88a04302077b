#pragma once

#include "engine/core/Component.h"
#include "game/services/NotificationService.h"

namespace Velmora {

// The daily reminder. Nothing calls it: it acts on its own when the app goes to the
// background. This version holds its place in the registry; scheduling the reminder comes
// with the notification backend (Engine::LocalNotifications).
class NotificationManager : public Engine::Behaviour<NotificationManager>, public NotificationService {};

} // namespace Velmora
