#pragma once

#include <string_view>

namespace Velmora::Board {

// Whether a code sent equals a secret, in a time that depends on neither where they differ
// nor the secret's length, so that timing the answers gives nothing of the secret away.
bool SameSecret(std::string_view sent, std::string_view secret);

} // namespace Velmora::Board
