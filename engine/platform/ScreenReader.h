#pragma once

#include "engine/core/BackendSlot.h"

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
// installs its renderer's reader; a run that draws nothing (headless) keeps the one that
// reads nothing.
class ScreenReader {
public:
    virtual ~ScreenReader() = default;
    // The whole screen as drawn; false when it cannot be read.
    [[nodiscard]] virtual bool Read(RgbPicture& into) = 0;

    [[nodiscard]] static BackendSlot<ScreenReader>::Scope Use(ScreenReader& reader) {
        return slot.Use(reader);
    }
    static ScreenReader& Current() { return slot.Current(); }

private:
    static ScreenReader& None();

    static inline constinit BackendSlot<ScreenReader> slot{&None};
};

// Nothing was drawn: there is no screen to read.
class NoScreenReader final : public ScreenReader {
public:
    [[nodiscard]] bool Read(RgbPicture& /*into*/) override { return false; }
};

inline ScreenReader& ScreenReader::None() {
    static NoScreenReader none;
    return none;
}

} // namespace Engine
