#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Form-style escaping of a text for an address: each UTF-8 byte is copied, except that a blank
// becomes "+", and a byte below 32 or above 126 or one of @&;:<>=?"'/\!#%+$,{}|^[]` becomes
// "%" and its value in two lower-case hexadecimal digits.
std::string FormEscape(std::string_view text);

} // namespace Engine
