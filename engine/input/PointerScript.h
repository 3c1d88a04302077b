#pragma once

#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A pointer event due at a frame, numbered as the clock counts frames: the first frame is 1,
// and frame 0 stands for the time before the first frame.
struct TimedPointerEvent {
    int64_t frame = 0;
    PointerEvent event;

    friend bool operator==(const TimedPointerEvent&, const TimedPointerEvent&) = default;
};

// A file of timed pointer events, for tests and headless runs. One event a line:
//   FRAME ACTION X Y        e.g. "12 down 540 300", ACTION one of down, move, up
// with X and Y in pixels on the screen (origin bottom-left, y up). Frames never go back;
// events of one frame keep their order. An optional line "screen WIDTH HEIGHT" before the
// first event names the screen the positions belong to (default Input::DefaultScreenSize);
// every position must lie on it. Blank lines and everything after a '#' are ignored.
struct PointerScript {
    Vector2 screenSize = Input::DefaultScreenSize;
    std::vector<TimedPointerEvent> events;

    // Throws ContentError "FILE:LINE: why" for a bad line, "FILE: why" for a file that is
    // missing, too large or no regular file (bounded as the content files are).
    static PointerScript Load(const std::filesystem::path& file);
    // Parses text; fileName is only used in messages.
    static PointerScript Parse(std::string_view text, std::string_view fileName);
};

} // namespace Engine
