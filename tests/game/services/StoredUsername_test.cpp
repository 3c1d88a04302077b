// The one rule for a player name, and a stored name that breaks it read as no name.
#include "game/services/StoredUsername.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/support/IngameTempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Testing {
namespace {

struct NameCase {
    std::string name;
    bool storable;
};

TEST(StoredUsernameTest, ANameIsValidUtf8WithoutControlCharactersWithinTheFieldsLength) {
    const std::string e = "\xc3\xa9"; // é, two bytes
    std::string sixteenWide;
    for (int i = 0; i < 16; ++i) {
        sixteenWide += "\xf0\x9f\x99\x82"; // four bytes each
    }
    const NameCase cases[] = {
        {"", true},
        {"Big Al", true},
        {"Ren" + e, true},
        {"\xef\xbf\xbd", true}, // a real U+FFFD
        {std::string(16, 'A'), true},
        {sixteenWide, true},
        {std::string(17, 'A'), false},
        {sixteenWide + "A", false},
        {std::string(900 * 1024, 'A'), false},
        {std::string(64, '\xff'), false},
        {"Al\xff", false},
        {"\xc0\xaf", false},     // overlong
        {"\xed\xa0\x80", false}, // a surrogate
        {"Al\xc2\x85", false},   // C1: next line
        {"Al\xc2\x9f", false},
        {"Al\x7f", false},
        {"Al\tBo", false},
        {std::string("Al\0", 3), false},
        {"Al\xc2\xa0", true}, // a no-break space is no control character
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(IsStorableUsername(c.name), c.storable) << '"' << c.name.substr(0, 40) << '"';
    }
}

TEST(StoredUsernameTest, AStoredNameThatBreaksTheRuleIsNoName) {
    const IngameTempDir dataDir;
    Engine::PreferenceStore prefs(dataDir.Path() / "settings.json");
    const auto installed = Engine::PlayerPrefs::Use(prefs);
    EXPECT_EQ(StoredUsername(), "");
    prefs.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "Big Al");
    EXPECT_EQ(StoredUsername(), "Big Al");
    for (const std::string& broken : {std::string(900 * 1024, 'A'), std::string("Al\xc2\x85")}) {
        prefs.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, broken);
        EXPECT_EQ(StoredUsername(), "");
    }
}

} // namespace
} // namespace Velmora::Testing
