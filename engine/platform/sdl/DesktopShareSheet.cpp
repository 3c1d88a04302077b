#include "engine/platform/sdl/DesktopShareSheet.h"

#include "engine/platform/ChildPrograms.h"
#include "engine/platform/sdl/SdlClipboard.h"

#include <string>
#include <system_error>

namespace Engine {

// A desktop clipboard has no subject; the text and the path are what a message needs.
void DesktopShareSheet::ShareFile(const std::filesystem::path& file, std::string_view /*subject*/,
                                  std::string_view text) {
    // An absolute path never starts with '-', so the opener cannot take it for an option; when
    // the current folder is gone, "./" does the same for a relative one.
    std::error_code noCurrentFolder;
    std::filesystem::path absolute = std::filesystem::absolute(file, noCurrentFolder);
    if (noCurrentFolder) {
        absolute = std::filesystem::path(".") / file;
    }
    SdlClipboard::SetText(std::string(text) + "\n" + absolute.string());
    programs.Run({{"xdg-open", absolute.string()}, "ShareSheet"});
}

} // namespace Engine
