#pragma once

#include "engine/core/BackendSlot.h"

#include <filesystem>
#include <string_view>

namespace Engine {

// The platform's share sheet: offers a file (a screenshot) with a subject and a text to
// whichever app the player picks. The host installs the platform's; until then nothing is
// offered. The call returns at once; what the player does with it is not reported back.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void ShareFile(const std::filesystem::path& file, std::string_view subject,
                           std::string_view text) = 0;

    [[nodiscard]] static BackendSlot<ShareSheet>::Scope Use(ShareSheet& sheet) { return slot.Use(sheet); }
    static ShareSheet& Current() { return slot.Current(); }

private:
    static ShareSheet& None();

    static inline constinit BackendSlot<ShareSheet> slot{&None};
};

// A platform without a share sheet.
class NoShareSheet final : public ShareSheet {
public:
    void ShareFile(const std::filesystem::path& /*file*/, std::string_view /*subject*/,
                   std::string_view /*text*/) override {}
};

inline ShareSheet& ShareSheet::None() {
    static NoShareSheet none;
    return none;
}

} // namespace Engine
