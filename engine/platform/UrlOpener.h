#pragma once

#include "engine/core/BackendSlot.h"

#include <string_view>

namespace Engine {

// Opens a web address in the platform's browser or store app. The host installs the
// platform's opener; until then nothing is opened.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or could not be handed to the platform.
    [[nodiscard]] virtual bool Open(std::string_view url) = 0;

    [[nodiscard]] static BackendSlot<UrlOpener>::Scope Use(UrlOpener& opener) { return slot.Use(opener); }
    static UrlOpener& Current() { return slot.Current(); }

private:
    static UrlOpener& None();

    static inline constinit BackendSlot<UrlOpener> slot{&None};
};

// A platform that opens nothing: every address is refused, quietly.
class NoUrlOpener final : public UrlOpener {
public:
    [[nodiscard]] bool Open(std::string_view /*url*/) override { return false; }
};

inline UrlOpener& UrlOpener::None() {
    static NoUrlOpener none;
    return none;
}

} // namespace Engine
