#include "server/leaderboard/SecretCompare.h"

#include <cstddef>

namespace Velmora::Board {

bool SameSecret(std::string_view sent, std::string_view secret) {
    // Every byte sent is looked at, against the secret's byte at that place or a zero past its
    // end; a different length counts as a difference.
    unsigned difference = sent.size() == secret.size() ? 0u : 1u;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const auto expected = static_cast<unsigned char>(i < secret.size() ? secret[i] : 0);
        difference |= static_cast<unsigned char>(sent[i]) ^ expected;
    }
    // An empty secret is no code at all.
    return difference == 0 && !secret.empty();
}

} // namespace Velmora::Board
