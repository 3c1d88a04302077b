#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// A picture in 8-bit RGB, three bytes a pixel, its rows from the top down.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Reads back the frame drawn so far, the screens over the scene included. The windowed host
// installs its renderer's reader; a run that draws nothing (headless) has none, so there is
// nothing to read.
class ScreenReader {
public:
    virtual ~ScreenReader() = default;
    // The whole screen as drawn; false when it cannot be read.
    [[nodiscard]] virtual bool Read(RgbPicture& into) = 0;

    static void Use(ScreenReader* reader) { current = reader; }
    static ScreenReader* Current() { return current; }

private:
    static inline ScreenReader* current = nullptr;
};

} // namespace Engine
