#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

// A point of the desktop, in points from its top-left.
struct DesktopPoint {
    int x = 0;
    int y = 0;
};

// Where a window was and how large, in the desktop's points: its top-left corner and its size.
struct WindowPlace {
    DesktopPoint corner;
    int width = 0;
    int height = 0;
};

// The window's place as the game last closed it, kept in a small JSON file of its own (the data
// folder's window.json) and written whole, so that a crash leaves the old place or the new.
class WindowPlaceFile {
public:
    explicit WindowPlaceFile(std::filesystem::path keptIn) : file(std::move(keptIn)) {}

    // The place kept; nothing when there is none, or when the file is damaged, which is said
    // in one warning line naming the file and what is wrong.
    [[nodiscard]] std::optional<WindowPlace> Read() const;
    // Keeps the place; a failure is said in one warning line and the game goes on.
    void Write(const WindowPlace& place);

private:
    std::filesystem::path file;
    uint64_t temporarySerial = 0;
};

} // namespace Engine
