#pragma once

#include <string_view>

namespace Engine {

// Opens a web address in the platform's browser or store app. The host installs the
// platform's opener; without one nothing is opened.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or could not be handed to the platform.
    [[nodiscard]] virtual bool Open(std::string_view url) = 0;

    static void Use(UrlOpener* opener) { current = opener; }
    static UrlOpener* Current() { return current; }

private:
    static inline UrlOpener* current = nullptr;
};

} // namespace Engine
