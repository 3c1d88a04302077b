#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The key–value settings game code reads and writes through PlayerPrefs: the store on disk
// (PreferenceStore), or NoPreferences.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;

protected:
    Preferences() = default;
    Preferences(const Preferences&) = default;
    Preferences& operator=(const Preferences&) = default;
    Preferences(Preferences&&) = default;
    Preferences& operator=(Preferences&&) = default;
};

// Keeps nothing: reads give their defaults and writes go nowhere (a test that does not care
// about settings).
class NoPreferences final : public Preferences {
public:
    int32_t GetInt(std::string_view /*key*/, int32_t defaultValue) const override { return defaultValue; }
    void SetInt(std::string_view /*key*/, int32_t /*value*/) override {}
    std::string GetString(std::string_view /*key*/, std::string_view defaultValue) const override {
        return std::string(defaultValue);
    }
    void SetString(std::string_view /*key*/, std::string_view /*value*/) override {}
    bool HasKey(std::string_view /*key*/) const override { return false; }
};

} // namespace Engine
