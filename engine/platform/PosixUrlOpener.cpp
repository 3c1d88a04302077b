/*
 * Turns a web address into a queued xdg-open run.
 */
#include "engine/platform/PosixUrlOpener.h"

#include "engine/platform/ChildPrograms.h"

#include <string>

namespace Engine {

bool PosixUrlOpener::Hand(std::string_view url) {
    programs.Run({{"xdg-open", std::string(url)}, "UrlOpener"});
    // Run's answer is dropped, so a failed start also returns true.
    return true;
}

} // namespace Engine
