/*
 * A fixed table of icon names and font codepoints, searched from front to back for an exact,
 * case-sensitive name; ReadImage in UiElementFields.cpp looks icons up here and lists the whole
 * table when a name is unknown.
 */
#include "engine/ui/IconCodes.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

constexpr std::array icons{
    IconCode{"play_arrow", 0xE037},
    IconCode{"volume_up", 0xE050},
    IconCode{"volume_off", 0xE04F},
    IconCode{"music_note", 0xE405},
    IconCode{"music_off", 0xE440},
    IconCode{"settings", 0xE8B8},
    IconCode{"share", 0xE80D},
    IconCode{"leaderboard", 0xF20C},
    IconCode{"star", 0xE838},
    IconCode{"block", 0xE14B},
    IconCode{"close", 0xE5CD},
    IconCode{"replay", 0xE042},
    IconCode{"home", 0xE88A},
    IconCode{"skip_next", 0xE044},
    IconCode{"ondemand_video", 0xE63A},
    IconCode{"emoji_events", 0xEA23},
    IconCode{"sentiment_very_dissatisfied", 0xE814},
    IconCode{"swipe", 0xE9EC},
};

} // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const IconCode> IconCodes() {
    return icons;
}

std::optional<char32_t> IconCodepoint(std::string_view name) {
    const auto found =
        std::find_if(icons.begin(), icons.end(), [name](const IconCode& icon) { return icon.name == name; });
    if (found == icons.end()) {
        return std::nullopt;
    }
    return found->codepoint;
}

} // namespace Engine
