#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <stdexcept>
#include <string>
#include <vector>

// A stored setting given on the command line (--pref KEY=VALUE), for designers and testers
// who want to start from a given level, name or switch.
struct PrefPreset {
    std::string key;
    Engine::PreferenceStore::Value value;
};

// A --pref that cannot be taken. The message names the key, never the value (it may be long).
class PrefPresetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The presets of the --pref texts, in order. Each is KEY=VALUE with KEY one of the four
// stored settings and VALUE one the game reads as that setting: VELMORA_SAVED_LEVEL a whole
// number from 1 to the highest level; VELMORA_SOUND and VELMORA_MUSIC 1 (on) or 0 (off);
// VELMORA_SAVED_USERNAME a name that keeps the rule of every stored name, IsStorableUsername (empty:
// no name chosen). A key given twice is refused, as it is in a content file.
std::vector<PrefPreset> ReadPrefPresets(const std::vector<std::string>& texts);

// Writes the presets through the app's preference store, as the game writes its settings, so
// they are saved like the game's own.
void ApplyPrefPresets(const std::vector<PrefPreset>& presets);
