#pragma once

#include "engine/core/Component.h"

namespace Velmora {

// The daily reminder. Nothing calls it: it acts on its own when the app goes to the
// background. This version holds its place in the registry; scheduling the reminder comes
// with the notification backend.
class NotificationManager : public Engine::Behaviour<NotificationManager> {};

} // namespace Velmora
