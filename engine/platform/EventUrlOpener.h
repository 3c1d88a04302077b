#pragma once

#include "engine/platform/CheckedUrlOpener.h"

#include <string_view>

namespace Engine {

// The opener of a run without a desktop (headless runs, tests): it opens nothing and logs each
// web address it would have opened as the event "open_url" {"url": ...}.
class EventUrlOpener final : public CheckedUrlOpener {
protected:
    bool Hand(std::string_view url) override;
};

} // namespace Engine
