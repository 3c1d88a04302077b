#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// The platform's share sheet: offers a file (a screenshot) with a subject and a text to
// whichever app the player picks. The host installs the platform's; without one nothing is
// offered. The call returns at once; what the player does with it is not reported back.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void ShareFile(const std::filesystem::path& file, std::string_view subject,
                           std::string_view text) = 0;

    static void Use(ShareSheet* sheet) { current = sheet; }
    static ShareSheet* Current() { return current; }

private:
    static inline ShareSheet* current = nullptr;
};

} // namespace Engine
