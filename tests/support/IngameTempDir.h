#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Velmora::Testing {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes.
class IngameTempDir {
public:
    IngameTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-ingame-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder from " + pattern);
        }
        path = pattern;
    }
    ~IngameTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    IngameTempDir(const IngameTempDir&) = delete;
    IngameTempDir& operator=(const IngameTempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

} // namespace Velmora::Testing
