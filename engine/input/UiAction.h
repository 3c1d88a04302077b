#pragma once

#include <cstdint>

namespace Engine {

// What a key or a system gesture asks of the screens, whatever the device: Back (Esc, a
// phone's back gesture) leaves or folds away what is open; Confirm (Enter) accepts what is
// being entered. The screens answer them with buttons: an action clicks the button that
// answers it while that button is on show.
enum class UiAction : uint8_t { Back, Confirm };

} // namespace Engine
