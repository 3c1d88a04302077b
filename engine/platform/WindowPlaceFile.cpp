/*
 * Keeps a window's corner and size as one JSON object and checks them against ranges when reading
 * them back. Reading goes through a size-limited file read, then Parse, which asks ReadInt for the
 * four fields in turn and stops at the first complaint. Writing makes the folder, then replaces
 * the file. Problems travel as optional texts, where nothing means success, and end as a warning,
 * so callers see a place or none.
 */
#include "engine/platform/WindowPlaceFile.h"

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/platform/FileReplacement.h"
#include "engine/platform/OsError.h"
#include "engine/platform/PosixFileOperations.h"
#include "engine/platform/RegularFileRead.h"
#include "engine/platform/UserFolderCreation.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <tuple>

namespace Engine {
namespace {

// Far more than the place needs: anything larger is not this file.
constexpr size_t largestFile = 4096;
// A side larger than any screen's is no window's.
constexpr int largestSide = 16384;

// The whole number of the field; why it is not one, else nothing.
std::optional<std::string> ReadInt(const nlohmann::json& record, const char* field, int least, int most,
                                   int& into) {
    const auto found = record.find(field);
    // The JSON type itself has to be an integer: 1.0 and "5" are refused too.
    if (found == record.end() || !found->is_number_integer()) {
        return std::string("\"") + field + "\" must be a whole number";
    }
    // Taken as 64 bits so that 3000000000, say, meets the range check before the cast to int could
    // change it.
    const int64_t value = found->get<int64_t>();
    if (value < least || value > most) {
        return std::string("\"") + field + "\" must be from " + std::to_string(least) + " to " +
               std::to_string(most) + ", got " + std::to_string(value);
    }
    into = static_cast<int>(value);
    return std::nullopt;
}

std::optional<std::string> Parse(const std::string& text, WindowPlace& place) {
    // With exceptions turned off here, malformed text comes back as a discarded value.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        return std::string("it is not a JSON object");
    }
    // Half of int's range leaves room to add a side to a corner: 1073741823 + 16384 still fits.
    constexpr int far = std::numeric_limits<int>::max() / 2;
    for (const auto& [field, least, most, into] :
         {std::tuple{"x", -far, far, &place.corner.x}, std::tuple{"y", -far, far, &place.corner.y},
          std::tuple{"width", 1, largestSide, &place.width},
          std::tuple{"height", 1, largestSide, &place.height}}) {
        if (std::optional<std::string> why = ReadInt(record, field, least, most, *into)) {
            return why;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<WindowPlace> WindowPlaceFile::Read() const {
    const RegularFileRead read = ReadRegularFile(SystemFileOperations(), file, largestFile);
    std::string why = read.why;
    WindowPlace place;
    // No file yet is the ordinary first start, so it passes without a warning.
    if (read.outcome == RegularFileRead::Outcome::Missing) {
        return std::nullopt;
    }
    if (read.outcome == RegularFileRead::Outcome::Read) {
        // Parse may have filled some fields before it failed; place is returned only when it
        // reports nothing.
        const std::optional<std::string> damage = Parse(read.text, place);
        if (!damage) {
            return place;
        }
        why = *damage;
    }
    ReportWarning("the window's kept place in " + QuotedPath(file) + " is ignored: " + why +
                  "; the window opens at its first size");
    return std::nullopt;
}

void WindowPlaceFile::Write(const WindowPlace& place) {
    const nlohmann::json record = {
        {"x", place.corner.x}, {"y", place.corner.y}, {"width", place.width}, {"height", place.height}};
    FileOperations& files = SystemFileOperations();
    std::optional<std::string> problem;
    // The folder may not exist before the first save; if it cannot be made, the replacement is not
    // tried.
    if (const int error = CreateUserOnlyFolders(files, FolderOf(file))) {
        problem = StepFailure("making the folder", error);
    } else {
        problem = ReplaceFile(files, file, record.dump() + "\n", temporarySerial);
    }
    if (problem) {
        ReportWarning("could not keep the window's place in " + QuotedPath(file) + " (" + *problem +
                      "); the next start opens it at its first size");
    }
}

} // namespace Engine
