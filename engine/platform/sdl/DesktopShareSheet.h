#pragma once

#include "engine/platform/ShareSheet.h"

namespace Engine {

class ChildPrograms;

// What a desktop offers for sharing: the text and the file's path go to the clipboard (SDL),
// ready to paste into a message, and the file is opened with the desktop's opener (xdg-open,
// its path the one argument, never seen by a shell), from where the player sends it on. A
// missing file is still handed on: the opener says so. The opener goes through the game's
// ChildPrograms, so the frame never waits for it. Needs SDL's video system.
class DesktopShareSheet final : public ShareSheet {
public:
    explicit DesktopShareSheet(ChildPrograms& childPrograms) : programs(childPrograms) {}
    void ShareFile(const std::filesystem::path& file, std::string_view subject,
                   std::string_view text) override;

private:
    ChildPrograms& programs;
};

} // namespace Engine
