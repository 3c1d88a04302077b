#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace Velmora {

// A tile template file (content/tiles.json) opened for the designer's tools: read and checked
// as the game reads it, kept with its keys in their order, and written back in the content's
// layout, so that a change shows in a diff as only what was changed. Every refusal is an
// Engine::ContentError naming the file (and the template or field).
class TileTemplateFile {
public:
    static TileTemplateFile Open(const std::filesystem::path& file);

    const std::filesystem::path& Path() const { return file; }
    // The "points" list of the template with this platformID, made empty when it has none.
    nlohmann::ordered_json& Points(std::string_view platformID);
    // The whole file as it would be written.
    std::string Text() const;
    // Refuses the text when the game would (so a point off its tile is refused here, not at the
    // game's start).
    void Check() const;
    // Checks the text, then replaces the file in one step, keeping its permissions.
    void Save() const;

private:
    TileTemplateFile(std::filesystem::path path, nlohmann::ordered_json json)
        : file(std::move(path)), document(std::move(json)) {}

    std::filesystem::path file;
    nlohmann::ordered_json document;
};

} // namespace Velmora
