#pragma once

#include "engine/core/BackendSlot.h"
#include "engine/prefs/Preferences.h"

#include <string>
#include <string_view>

namespace Engine {

// The app's one preference store, reached the way game code reaches the platform's store.
// The host installs the store at start-up; until then NoPreferences answers.
class PlayerPrefs {
public:
    [[nodiscard]] static BackendSlot<Preferences>::Scope Use(Preferences& store) { return slot.Use(store); }
    static Preferences& Current() { return slot.Current(); }

    static int32_t GetInt(std::string_view key, int32_t defaultValue) {
        return Current().GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int32_t value) { Current().SetInt(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue) {
        return Current().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }

private:
    static Preferences& None() {
        static NoPreferences none;
        return none;
    }

    static inline constinit BackendSlot<Preferences> slot{&None};
};

} // namespace Engine
