#pragma once

#include "game/levelplay/content/LevelContent.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// A tile template file (content/tiles.json) opened for the designer's tools: read and checked
// as the game reads it, its templates changed as records, and written back through their Visit
// over the text as it was, in the content's layout, so that a change shows in a diff as only
// what was changed. Every refusal is an Engine::ContentError naming the file (and the template
// or field).
class TileTemplateFile {
public:
    static TileTemplateFile Open(const std::filesystem::path& file);

    const std::filesystem::path& Path() const { return file; }
    // The points of the template with this platformID.
    std::vector<BallPointData>& Points(std::string_view platformID);
    // The whole file as it would be written.
    std::string Text() const;
    // Refuses the text when the game would (so a point off its tile is refused here, not at the
    // game's start).
    void Check() const;
    // Checks the text, then replaces the file in one step, keeping its permissions.
    void Save() const;

private:
    TileTemplateFile(std::filesystem::path path, nlohmann::ordered_json json,
                     std::vector<TileTemplateGroupData> groups)
        : file(std::move(path)), document(std::move(json)), read(groups), edited(std::move(groups)) {}

    std::filesystem::path file;
    nlohmann::ordered_json document;
    // The groups as read from the document, and as changed since.
    std::vector<TileTemplateGroupData> read;
    std::vector<TileTemplateGroupData> edited;
};

} // namespace Velmora
