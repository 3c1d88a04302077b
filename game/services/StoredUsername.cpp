/*
 * Tests names by decoding them one character at a time, and passes the stored name through the
 * same test before handing it out.
 */
#include "game/services/StoredUsername.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Utf8.h"
#include "game/services/PlayerPrefsKeys.h"

namespace Velmora {
namespace {

bool IsControl(char32_t codepoint) {
    // Tab (0x09) and 0x85 are refused; the no-break space 0xa0 is just outside the range.
    return codepoint < 0x20 || (codepoint >= 0x7f && codepoint < 0xa0);
}

} // namespace

bool IsStorableUsername(std::string_view name) {
    std::size_t characters = 0;
    for (std::size_t offset = 0; offset < name.size(); ++characters) {
        const Engine::Utf8Char next = Engine::DecodeUtf8(name, offset);
        // A broken sequence reads as a one-byte U+FFFD; the real one takes three bytes.
        const bool broken = next.codepoint == Engine::ReplacementCharacter && next.length == 1;
        // Tested before this character is counted: a 16th arrives with the count at 15 and passes,
        // a 17th finds 16 and fails.
        if (broken || IsControl(next.codepoint) || characters == MostUsernameCharacters) {
            return false;
        }
        offset += next.length;
    }
    return true;
}

std::string StorableUsernameRule() {
    return "a text of at most " + std::to_string(MostUsernameCharacters) +
           " characters, valid UTF-8, without control characters";
}

std::string StoredUsername() {
    std::string name = Engine::PlayerPrefs::GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "");
    return IsStorableUsername(name) ? name : std::string();
}

} // namespace Velmora
