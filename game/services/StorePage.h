#pragma once

namespace Velmora {

// Opens the game's store page (the share service's AppUrl) with the platform's opener. Without
// an address or an opener nothing happens.
void OpenStorePage();

} // namespace Velmora
