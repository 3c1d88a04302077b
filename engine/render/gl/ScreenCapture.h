#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/render/gl/GlScreenReader.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

// Reads back the drawn frame at the end of the frame it was asked for and writes it as a
// PNG file (8-bit RGB, replaced whole through a new file). Needs the current OpenGL context
// the frame was drawn with.
class ScreenCapture final : public FrameSystem {
public:
    // The next frame's picture goes to path.
    void Request(std::filesystem::path path) { requested = std::move(path); }
    // Whether the last capture was written; false before any.
    bool LastWritten() const { return lastWritten; }

    void EndOfFrame() override;

private:
    GlScreenReader reader;
    std::optional<std::filesystem::path> requested;
    uint64_t serial = 0;
    bool lastWritten = false;
};

} // namespace Engine
