#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Length of the well-formed UTF-8 sequence text starts with, or 0 when it starts with none
// (a stray byte, an overlong form, a surrogate, a value past U+10FFFF, a cut sequence).
std::size_t ValidSequenceLength(std::string_view text);

// The text with each byte that belongs to no well-formed sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

} // namespace Engine
