// Feeds the bytes to the content loaders as each authored file in turn: levels.json and
// tiles.json (each beside the shipped other, so that the checks across the two files run too),
// ingame.json, look.json, home.json and screens.json. A refused load is a ContentError; any
// other exception that escapes is a finding, and so is whatever the sanitizers report.

#include "ScratchFolder.h"

#include "engine/content/ContentError.h"
#include "game/levelplay/content/LevelContent.h"
#include "game/scenes/HomeSceneData.h"
#include "game/scenes/IngameSceneData.h"
#include "game/scenes/LookContent.h"
#include "game/scenes/ScreenContent.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct FileUnderTest {
    const char* name;
    void (*load)(const fs::path& contentDir);
};

constexpr FileUnderTest filesUnderTest[] = {
    {"levels.json",
     [](const fs::path& dir) {
         Velmora::LoadLevelContent(dir);
     }},
    {"tiles.json",
     [](const fs::path& dir) {
         Velmora::LoadLevelContent(dir);
     }},
    {"ingame.json",
     [](const fs::path& dir) {
         Velmora::LoadIngameSceneData(dir / "ingame.json");
     }},
    {"look.json",
     [](const fs::path& dir) {
         Velmora::LoadLookContent(dir / "look.json");
     }},
    {"home.json",
     [](const fs::path& dir) {
         Velmora::LoadHomeSceneData(dir / "home.json");
     }},
    {"screens.json",
     [](const fs::path& dir) {
         Velmora::LoadScreenContent(dir / "screens.json");
     }},
};

std::string ShippedText(const char* name) {
    std::ostringstream text;
    text << std::ifstream(fs::path(VELMORA_CONTENT_DIR) / name, std::ios::binary).rdbuf();
    return text.str();
}

// A copy of the shipped content; a file under test is swapped in and put back afterwards.
class ScratchContent {
public:
    ScratchContent() {
        for (const FileUnderTest& file : filesUnderTest) {
            shipped.push_back(ShippedText(file.name));
            folder.Write(file.name, shipped.back());
        }
    }

    void LoadEach(std::string_view bytes) const {
        for (std::size_t index = 0; index < std::size(filesUnderTest); ++index) {
            const FileUnderTest& file = filesUnderTest[index];
            folder.Write(file.name, bytes);
            try {
                file.load(folder.Path());
            } catch (const Engine::ContentError&) {
                // A refusal is what bad content must get.
            }
            folder.Write(file.name, shipped[index]);
        }
    }

private:
    ScratchFolder folder;
    std::vector<std::string> shipped;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchContent content;
    content.LoadEach(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
