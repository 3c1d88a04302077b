#pragma once

#include <filesystem>
#include <stdexcept>

// The name of the file the build writes beside the game binary in the build folder, naming the
// repository's content folder. It is never installed, so an installed game never reads it.
inline constexpr const char* BuildTreeContentFile = "velmora-content-folder";

// Where the game finds its content when --content does not say, from the binary's own place:
// the folder named by the build tree's file beside it when there is one, else
// <prefix>/share/velmora/content, <prefix> being the folder above the binary's (bin/).
std::filesystem::path DefaultContentFolder(const std::filesystem::path& executable);

// The same for the running binary (/proc/self/exe). Throws std::runtime_error when the
// system does not say where the binary is.
std::filesystem::path DefaultContentFolder();
