#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// The platform's share sheet: offers a file (a screenshot) with a subject and a text to
// whichever app the player picks.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void ShareFile(const std::filesystem::path& file, std::string_view subject,
                           std::string_view text) = 0;
};

// A platform without a share sheet: nothing is offered.
class NullShareSheet final : public ShareSheet {
public:
    void ShareFile(const std::filesystem::path&, std::string_view, std::string_view) override {}
};

} // namespace Engine
