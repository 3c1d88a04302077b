#pragma once

#include "engine/platform/ShareSheet.h"

namespace Engine {

// The share sheet of a run without a desktop (headless runs, tests): it offers nothing and
// logs each share it would have offered as the event "share" {"path", "subject", "text"}.
class EventShareSheet final : public ShareSheet {
public:
    void ShareFile(const std::filesystem::path& file, std::string_view subject,
                   std::string_view text) override;
};

} // namespace Engine
