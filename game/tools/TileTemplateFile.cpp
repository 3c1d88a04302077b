/*
 * Holds a tile template file in three forms: the JSON document as opened, the records read from
 * it, and a copy of those records that callers change through Points. Text lays the difference
 * between the two sets of records over a copy of the document, and Check and Save run that text
 * through the game's own reader. Writing updates none of the three, so a later Text or Save starts
 * again from the document as opened.
 */
#include "game/tools/TileTemplateFile.h"

#include "engine/content/ContentError.h"
#include "engine/content/FieldWriter.h"
#include "engine/content/JsonFile.h"
#include "engine/platform/FileReplacement.h"
#include "engine/platform/PosixFileOperations.h"
#include "engine/platform/RegularFileRead.h"
#include "game/levelplay/content/LevelContent.h"
#include "game/tools/ContentLayout.h"
#include "game/tools/TileRecordWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <system_error>

namespace Velmora {
namespace {

// Reads the text as the game does, refusing what it would refuse, naming the file.
std::vector<TileTemplateGroupData> ReadAsTheGameDoes(std::string_view text,
                                                     const std::filesystem::path& file) {
    return ReadTileTemplateGroups(Engine::JsonFile::Parse(text, file.string()));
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
    std::vector<TileTemplateGroupData> groups = ReadAsTheGameDoes(read.text, file);
    // Parsed a second time, into ordered JSON, because the records do not hold the order of the
    // file's keys, which writing back has to keep.
    return TileTemplateFile(file, nlohmann::ordered_json::parse(read.text), std::move(groups));
}

// Goes on through all templates after a match, since a second one with the same platformID would
// make the choice ambiguous and is refused. The returned reference points into edited, so changes
// made through it show up in Text.
std::vector<BallPointData>& TileTemplateFile::Points(std::string_view platformID) {
    TileTemplateData* found = nullptr;
    std::string known;
    for (TileTemplateGroupData& group : edited) {
        for (TileTemplateData& tile : group.templates) {
            if (tile.platformID == platformID) {
                if (found != nullptr) {
                    throw Engine::ContentError(file.string(), "template \"" + std::string(platformID) + "\"",
                                               "two templates have this platformID; give each its own");
                }
                found = &tile;
            }
            known += (known.empty() ? "" : ", ") + tile.platformID;
        }
    }
    if (found == nullptr) {
        throw Engine::ContentError(file.string(), "template \"" + std::string(platformID) + "\"",
                                   "no template has this platformID; the file has " +
                                       (known.empty() ? std::string("none") : known));
    }
    return found->points;
}

std::string TileTemplateFile::Text() const {
    // The groups and their templates were read from the document in order; each template is
    // written over its own text, so that a list it empties stays in it.
    nlohmann::ordered_json text = document;
    for (std::size_t group = 0; group < edited.size(); ++group) {
        for (std::size_t tile = 0; tile < edited[group].templates.size(); ++tile) {
            // One pair of indices addresses the document, read and edited alike, so callers may
            // change a template's contents but groups and templates must keep their number and
            // order.
            Engine::WriteChanges(text.at(GroupsField).at(group).at(TemplatesField).at(tile),
                                 read[group].templates[tile], edited[group].templates[tile],
                                 TileRecordWriter{});
        }
    }
    return FormatContentJson(text);
}

void TileTemplateFile::Check() const {
    ReadAsTheGameDoes(Text(), file);
}

void TileTemplateFile::Save() const {
    const std::string text = Text();
    // Checked before anything is written, so a refused text leaves the file on disk untouched.
    ReadAsTheGameDoes(text, file);
    std::error_code ignored;
    // Has to be read before the replacement, while the path still names the old file.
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
