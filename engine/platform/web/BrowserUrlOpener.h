#pragma once

#include "engine/platform/CheckedUrlOpener.h"

namespace Engine {

// Opens a checked web address (the store page) in a new tab of the browser.
class BrowserUrlOpener final : public CheckedUrlOpener {
protected:
    bool Hand(std::string_view url) override;
};

} // namespace Engine
