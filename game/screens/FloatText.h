#pragma once

#include <string>

namespace Velmora {

// A float as the screens print it: the shortest text that reads back as the same float, in
// the C locale (5 -> "5", 3.5 -> "3.5", -0.5 -> "-0.5"; very large or small values take an
// exponent, 1e+06).
std::string FloatText(float value);

} // namespace Velmora
