#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <string>
#include <string_view>

namespace Engine {

// The app's one preference store, reached the way game code reaches the platform's store.
// The host installs the store at start-up; without one, reads give their defaults and
// writes go nowhere (a test that does not care about settings).
class PlayerPrefs {
public:
    static void Use(PreferenceStore* store) { current = store; }
    static PreferenceStore* Store() { return current; }

    static int32_t GetInt(std::string_view key, int32_t defaultValue) {
        return current != nullptr ? current->GetInt(key, defaultValue) : defaultValue;
    }
    static void SetInt(std::string_view key, int32_t value) {
        if (current != nullptr) {
            current->SetInt(key, value);
        }
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue) {
        return current != nullptr ? current->GetString(key, defaultValue) : std::string(defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) {
        if (current != nullptr) {
            current->SetString(key, value);
        }
    }
    static bool HasKey(std::string_view key) { return current != nullptr && current->HasKey(key); }

private:
    static inline PreferenceStore* current = nullptr;
};

} // namespace Engine
