/*
 * Works out the content folder from a binary's path; the overload without arguments first reads
 * the running binary's path from Linux's /proc, then hands it to the other.
 */
#include "app/ContentLocation.h"

#include <fstream>
#include <string>
#include <system_error>

std::filesystem::path DefaultContentFolder(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    std::ifstream buildTree(folder / BuildTreeContentFile);
    std::string named;
    if (buildTree && std::getline(buildTree, named) && !named.empty()) {
        return named;
    }
    // A binary at /usr/bin/game has the folder /usr/bin, so this gives /usr/share/velmora/content.
    return folder.parent_path() / "share" / "velmora" / "content";
}

std::filesystem::path DefaultContentFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw std::runtime_error("cannot tell where the game is installed (/proc/self/exe: " +
                                 error.message() + "); give the content folder with --content");
    }
    return DefaultContentFolder(executable);
}
