#pragma once

#include "engine/platform/WebUrlOpener.h"

#include <string_view>

namespace Engine {

// The desktop's opener: hands a web address to xdg-open (xdg-utils), found on PATH, which
// passes it to the user's browser. The address is the program's one argument, never seen by a
// shell. Its standard input and output are /dev/null, its standard error is the game's.
//
// xdg-open returns at once on most desktops, but without one it runs the browser and waits for
// it; so the game never waits: a small thread per opened address waits for that xdg-open to
// end and collects it, so that no finished child is left behind however long it runs.
class PosixUrlOpener final : public WebUrlOpener {
protected:
    // False, with one line on stderr, when xdg-open could not be started.
    bool Hand(std::string_view url) override;
};

} // namespace Engine
