#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Velmora {

// The longest player name, in characters: the name field takes no more (the leaderboard
// screen checks its layout against it). At most four bytes a character, so a name in an
// address stays short.
inline constexpr std::size_t MostUsernameCharacters = 16;

// The rule every player name keeps, wherever it comes from (typed, preset or stored): valid
// UTF-8 without control characters (C0, DEL and C1) of at most MostUsernameCharacters
// characters. The empty name, "no name chosen", keeps it too.
bool IsStorableUsername(std::string_view name);

// "a text of at most 16 characters, ...": the rule, for the messages that refuse a name.
std::string StorableUsernameRule();

// The stored player name, or the empty name when none is stored or the stored one breaks the
// rule (an edited or damaged settings file), which is then treated as no name.
std::string StoredUsername();

} // namespace Velmora
