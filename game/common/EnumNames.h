#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Velmora {

// The names of an enumeration whose values run 0, 1, 2, … in declaration order, as the
// event log and the content files write them.
template <class Enum, std::size_t N>
class EnumNames {
public:
    constexpr explicit EnumNames(std::array<std::string_view, N> enumeratorNames) : names(enumeratorNames) {}

    constexpr std::string_view Of(Enum value) const {
        const auto index = static_cast<std::size_t>(value);
        return index < N ? names[index] : std::string_view("?");
    }

private:
    std::array<std::string_view, N> names;
};

} // namespace Velmora
