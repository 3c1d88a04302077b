#include "game/screens/FloatText.h"

#include "engine/core/LibraryCompat.h"

#include <array>
#include <charconv>

namespace Velmora {

std::string FloatText(float value) {
    // The longest shortest form of a float, "-1.17549435e-38", fits with room to spare.
    std::array<char, 32> text{};
    char* end = Engine::FloatToChars(text.data(), text.data() + text.size(), value).ptr;
    return {text.data(), end};
}

} // namespace Velmora
