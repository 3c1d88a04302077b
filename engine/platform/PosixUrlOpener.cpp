/*
 * The address travels as a separate argument, and success means only that xdg-open started.
 */
#include "engine/platform/PosixUrlOpener.h"

#include "engine/platform/ChildProcess.h"

#include <string>

namespace Engine {

bool PosixUrlOpener::Hand(std::string_view url) {
    return StartDetached({"xdg-open", std::string(url)}, "UrlOpener");
}

} // namespace Engine
