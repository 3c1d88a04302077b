#pragma once

#include "engine/platform/ShareSheet.h"

namespace Engine {

// The browser's share sheet: Web Share with the picture as a file where the browser can share
// files (phones, mostly); elsewhere the picture is downloaded and the subject and text go to
// the clipboard. A picture not there yet (no run has ended) is left out: the text is still
// shared. Neither way reports back what the player did.
class WebShareSheet final : public ShareSheet {
public:
    void ShareFile(const std::filesystem::path& file, std::string_view subject,
                   std::string_view text) override;
};

} // namespace Engine
