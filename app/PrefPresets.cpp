/*
 * Turns KEY=VALUE texts into typed presets and, as a separate step, writes them to the preference
 * store. Reading splits a text at its equals sign, picks a reader by the key and lets that reader
 * check the value. A refusal leaves as a PrefPresetError, so one bad text yields no list at all,
 * and reading by itself changes no stored setting.
 */
#include "app/PrefPresets.h"

#include "app/NumberFlags.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/levelplay/content/LevelContent.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/StoredUsername.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <variant>

namespace {

using Velmora::PlayerPrefsKeys;

constexpr std::array<std::string_view, 4> presetKeys = {
    PlayerPrefsKeys::PPK_SAVED_LEVEL, PlayerPrefsKeys::PPK_SAVED_USER_NAME, PlayerPrefsKeys::PPK_SOUND,
    PlayerPrefsKeys::PPK_MUSIC};

// A key as the refusal may show it: one that looks like a key and is short; nothing else of
// what was typed.
std::string ShownKey(std::string_view key) {
    // A longer text, or one with a space or other punctuation, is called "the key given" instead
    // of being quoted.
    constexpr std::size_t longestShown = 40;
    const bool looksLikeAKey =
        !key.empty() && key.size() <= longestShown && std::all_of(key.begin(), key.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
    return looksLikeAKey ? "the key " + std::string(key) : "the key given";
}

std::string KeyList() {
    std::string list;
    for (const std::string_view key : presetKeys) {
        list += list.empty() ? "" : ", ";
        list += key;
    }
    return list;
}

[[noreturn]] void Refuse(std::string_view key, std::string_view why) {
    throw PrefPresetError(std::string(key) + " " + std::string(why));
}

// Takes its own copy because the check rewrites the text in place: "010" is "10" by the time
// from_chars reads it. That check also makes from_chars's unread result acceptable.
int32_t ReadLevel(std::string value) {
    const std::string refusal = WholeNumberBetween(1, Velmora::HighestServedLevel)(value);
    if (!refusal.empty()) {
        Refuse(PlayerPrefsKeys::PPK_SAVED_LEVEL, refusal);
    }
    // The check wrote the number in plain decimal.
    int32_t level = 0;
    std::from_chars(value.data(), value.data() + value.size(), level);
    return level;
}

int32_t ReadSwitch(std::string_view key, std::string_view value) {
    if (value != "0" && value != "1") {
        Refuse(key, "must be 0 (off) or 1 (on)");
    }
    return value == "1" ? 1 : 0;
}

std::string ReadUserName(std::string_view value) {
    if (!Velmora::IsStorableUsername(value)) {
        Refuse(PlayerPrefsKeys::PPK_SAVED_USER_NAME, "must be " + Velmora::StorableUsernameRule());
    }
    return std::string(value);
}

PrefPreset ReadPreset(std::string_view text) {
    // The first equals sign splits the text, so a later one stays in the value: "K=a=b" gives the
    // key "K" and the value "a=b". A text starting with the sign has an empty key, which matches
    // no setting below.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        throw PrefPresetError(ShownKey(text) + " has no value: expected KEY=VALUE");
    }
    const std::string_view key = text.substr(0, equals);
    const std::string_view value = text.substr(equals + 1);
    if (key == PlayerPrefsKeys::PPK_SAVED_LEVEL) {
        return {std::string(key), ReadLevel(std::string(value))};
    }
    if (key == PlayerPrefsKeys::PPK_SOUND || key == PlayerPrefsKeys::PPK_MUSIC) {
        return {std::string(key), ReadSwitch(key, value)};
    }
    if (key == PlayerPrefsKeys::PPK_SAVED_USER_NAME) {
        return {std::string(key), ReadUserName(value)};
    }
    throw PrefPresetError(ShownKey(key) + " is not a stored setting; the keys are " + KeyList());
}

} // namespace

std::vector<PrefPreset> ReadPrefPresets(const std::vector<std::string>& texts) {
    std::vector<PrefPreset> presets;
    for (const std::string& text : texts) {
        PrefPreset preset = ReadPreset(text);
        // A repeat is refused even when both values agree. As ReadPreset takes four keys and each
        // is kept once, this scan passes over at most four presets.
        if (std::any_of(presets.begin(), presets.end(),
                        [&preset](const PrefPreset& earlier) { return earlier.key == preset.key; })) {
            Refuse(preset.key, "is given twice");
        }
        presets.push_back(std::move(preset));
    }
    return presets;
}

void ApplyPrefPresets(const std::vector<PrefPreset>& presets) {
    for (const PrefPreset& preset : presets) {
        // The type stored by ReadPreset decides the setter: the level and the switches hold an
        // int32_t, the user name a string.
        if (const auto* number = std::get_if<int32_t>(&preset.value)) {
            Engine::PlayerPrefs::SetInt(preset.key, *number);
        } else {
            Engine::PlayerPrefs::SetString(preset.key, std::get<std::string>(preset.value));
        }
    }
}
