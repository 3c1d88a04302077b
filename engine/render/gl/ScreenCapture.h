#pragma once

#include "engine/core/FrameSystem.h"

#include <filesystem>
#include <optional>

namespace Engine {

// Reads back the drawn frame at the end of the frame it was asked for and writes it as a
// PNG file. Needs the current OpenGL context the frame was drawn with.
class ScreenCapture final : public FrameSystem {
public:
    // The next frame's picture goes to path.
    void Request(std::filesystem::path path) { requested = std::move(path); }
    // Whether the last capture was written; false before any.
    bool LastWritten() const { return lastWritten; }

    void EndOfFrame() override;

private:
    std::optional<std::filesystem::path> requested;
    bool lastWritten = false;
};

} // namespace Engine
