/*
 * Checks a typed name character by character and strips white space from the ends of a text.
 */
#include "game/screens/UsernameRule.h"

#include "game/services/StoredUsername.h"

#include <algorithm>

namespace Velmora {
namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Bytes above 127 fall outside this range whether char is signed or not, so accented letters are
// refused.
bool InLetterRange(char c) {
    return c >= 'A' && c <= 'z';
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

} // namespace

bool IsAcceptedUsername(std::string_view typed) {
    // The length test comes first because front() needs a non-empty view.
    if (typed.size() < 2 || !InLetterRange(typed.front()) || !IsStorableUsername(typed)) {
        return false;
    }
    return std::all_of(typed.begin() + 1, typed.end(), [](char c) {
        // IsWhiteSpace lets line breaks through, hence the second test.
        return (InLetterRange(c) || c == '.' || IsWhiteSpace(c)) && !IsLineBreak(c);
    });
}

std::string TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

} // namespace Velmora
