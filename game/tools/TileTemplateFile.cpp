#include "game/tools/TileTemplateFile.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/platform/FileReplacement.h"
#include "engine/platform/PosixFileOperations.h"
#include "engine/platform/RegularFileRead.h"
#include "game/levelplay/content/LevelContent.h"
#include "game/tools/ContentLayout.h"

#include <cstdint>
#include <optional>
#include <system_error>

namespace Velmora {
namespace {

// Refuses what the game would refuse in the text, naming the file.
void CheckAsTheGameReadsIt(std::string_view text, const std::filesystem::path& file) {
    ReadTileTemplateGroups(Engine::JsonFile::Parse(text, file.string()));
}

} // namespace

TileTemplateFile TileTemplateFile::Open(const std::filesystem::path& file) {
    Engine::PosixFileOperations files;
    Engine::RegularFileRead read = Engine::ReadRegularFile(files, file, Engine::LargestFileBytes);
    if (read.outcome == Engine::RegularFileRead::Outcome::Missing) {
        throw Engine::ContentError(file.string(), "", "there is no such file");
    }
    if (read.outcome == Engine::RegularFileRead::Outcome::Refused) {
        throw Engine::ContentError(file.string(), "", read.why);
    }
    CheckAsTheGameReadsIt(read.text, file);
    return TileTemplateFile(file, nlohmann::ordered_json::parse(read.text));
}

nlohmann::ordered_json& TileTemplateFile::Points(std::string_view platformID) {
    nlohmann::ordered_json* found = nullptr;
    std::string known;
    // Looked up without operator[], which would add what is missing to the document.
    const auto groups = document.find("groups");
    nlohmann::ordered_json none = nlohmann::ordered_json::array();
    for (nlohmann::ordered_json& group : groups == document.end() ? none : *groups) {
        const auto templates = group.find("templates");
        if (templates == group.end()) {
            continue;
        }
        for (nlohmann::ordered_json& tile : *templates) {
            const std::string id = tile.value("platformID", "Platform_0");
            if (id == platformID) {
                if (found != nullptr) {
                    throw Engine::ContentError(file.string(), "template \"" + std::string(platformID) + "\"",
                                               "two templates have this platformID; give each its own");
                }
                found = &tile;
            }
            known += (known.empty() ? "" : ", ") + id;
        }
    }
    if (found == nullptr) {
        throw Engine::ContentError(file.string(), "template \"" + std::string(platformID) + "\"",
                                   "no template has this platformID; the file has " +
                                       (known.empty() ? std::string("none") : known));
    }
    nlohmann::ordered_json& points = (*found)["points"];
    if (points.is_null()) {
        points = nlohmann::ordered_json::array();
    }
    return points;
}

std::string TileTemplateFile::Text() const {
    return FormatContentJson(document);
}

void TileTemplateFile::Check() const {
    CheckAsTheGameReadsIt(Text(), file);
}

void TileTemplateFile::Save() const {
    const std::string text = Text();
    CheckAsTheGameReadsIt(text, file);
    std::error_code ignored;
    const std::filesystem::perms permissions = std::filesystem::status(file, ignored).permissions();
    Engine::PosixFileOperations files;
    uint64_t serial = 0;
    if (const std::optional<std::string> failure = Engine::ReplaceFile(files, file, text, serial)) {
        throw Engine::ContentError(file.string(), "", "cannot be written: " + *failure);
    }
    // The replacement is made readable by its user only; a content file stays as it was.
    std::filesystem::permissions(file, permissions, ignored);
}

} // namespace Velmora
