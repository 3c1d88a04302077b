#pragma once

#include "engine/platform/CheckedUrlOpener.h"

#include <string_view>

namespace Engine {

class ChildPrograms;

// The desktop's opener: hands a web address to xdg-open (xdg-utils), found on PATH, which
// passes it to the user's browser. The address is the program's one argument, never seen by a
// shell. Its standard input and output are /dev/null, its standard error is the game's.
//
// xdg-open returns at once on most desktops, but without one it runs the browser and waits for
// it; so the game never waits: it goes through the game's ChildPrograms, which stops it at
// their time limit (the browser it started stays).
class PosixUrlOpener final : public CheckedUrlOpener {
public:
    explicit PosixUrlOpener(ChildPrograms& childPrograms) : programs(childPrograms) {}

protected:
    // Queued: one that cannot be started is said on stderr when its turn comes.
    bool Hand(std::string_view url) override;

private:
    ChildPrograms& programs;
};

} // namespace Engine
