#pragma once

#include <string>
#include <string_view>

namespace Velmora {

// The rule a leaderboard name keeps, as typed: a first character from 'A' to 'z' (which takes
// the six between 'Z' and 'a': [ \ ] ^ _ `), then at least one more from that range, '.' or
// white space. "|" and line breaks are refused too: the board's text separates fields with
// one and entries with the other, so such a name would garble the board for every player.
// It keeps the rule of every stored name too (IsStorableUsername).
bool IsAcceptedUsername(std::string_view typed);

// The text without white space at either end.
std::string TrimWhiteSpace(std::string_view text);

} // namespace Velmora
