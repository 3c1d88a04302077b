// velmora-points: lays a row of ball points out in one template of a tile template file (or
// clears its points) with the point tool, and writes the file back in the content's layout.
#include "app/NumberFlags.h"
#include "app/VectorText.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "game/levelplay/content/LevelContent.h"
#include "game/tools/PointRow.h"
#include "game/tools/TileTemplateFile.h"

#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The command line as given, with the defaults for flags left out. The two positions stay text
// until VectorFlag parses them, so that a refusal can name the file and the template.
struct Options {
    std::string file;
    std::string platformID;
    std::string shape;
    std::string type = "destroyer";
    std::string start = "0,0,0";
    std::string end = "0,0,0";
    int32_t count = 5;
    float curve = 5.0f;
    bool dryRun = false;
};

// The keys must match the list the OPERATION argument is checked against in main: Request uses the
// entry it finds without testing for a miss.
const std::map<std::string, Velmora::PointRowRequest::Shape, std::less<>> Shapes{
    {"line", Velmora::PointRowRequest::Shape::Line},
    {"left", Velmora::PointRowRequest::Shape::LeftCurve},
    {"right", Velmora::PointRowRequest::Shape::RightCurve},
    {"clear", Velmora::PointRowRequest::Shape::Clear}};

// The command line does not check these names, so Request refuses an unknown one itself.
const std::map<std::string, Velmora::PointType, std::less<>> Types{
    {"builder", Velmora::PointType::Builder_Ball_Point},
    {"destroyer", Velmora::PointType::Destroyer_Ball_Point}};

// A refusal of a flag's value, naming the file and the template it was meant for.
[[noreturn]] void RefuseFlag(const Options& options, std::string_view flag, std::string_view why) {
    throw Engine::ContentError(options.file, "template \"" + options.platformID + "\": " + std::string(flag),
                               why);
}

Engine::Vector3 VectorFlag(const Options& options, std::string_view flag, const std::string& text) {
    const std::optional<Engine::Vector3> value = ParseVector3(text);
    if (!value) {
        RefuseFlag(options, flag, std::string(Vector3Rule) + ", but it is \"" + text + "\"");
    }
    return *value;
}

// A row of N segments adds N + 1 points to those the template holds already, and a tile takes
// no more than the bound: the most segments this template has room for, said before anything
// is laid.
void RefuseARowThatCannotFit(const Options& options, size_t pointsHeld) {
    // Signed, so that a template already holding more than the bound gives a negative room instead
    // of wrapping round to a huge one.
    const int64_t room = Velmora::PointsPerTileBound.most - static_cast<int64_t>(pointsHeld);
    // N segments need N + 1 points, so a row fits while N is below the room. If the bound were 100
    // and 95 points were held, the room would be 5: a count of 4 adds 5 points and fits, while 5
    // is refused with "at most 4". A negative count adds no points and passes.
    if (options.count < 0 || options.count < room) {
        return;
    }
    const std::string held = "the template holds " + std::to_string(pointsHeld) + " of at most " +
                             std::to_string(Velmora::PointsPerTileBound.most) + " " +
                             std::string(Velmora::PointsPerTileBound.what);
    // With no room left even a count of 0 fails, since it still adds the start point, and "at
    // most" would name a negative number.
    if (room < 1) {
        RefuseFlag(options, "--count",
                   held + ", so no row fits (clear it first), but it is " + std::to_string(options.count));
    }
    RefuseFlag(options, "--count",
               "must be at most " + std::to_string(room - 1) + " here: " + held +
                   ", and a row of N adds N + 1 points, but it is " + std::to_string(options.count));
}

// Turns the options into a request for the point tool, throwing on the first value it refuses.
// Clearing adds nothing and so skips the check for room, but its type and positions are still
// parsed, and a bad one is refused there too.
Velmora::PointRowRequest Request(const Options& options, size_t pointsHeld) {
    Velmora::PointRowRequest request;
    request.shape = Shapes.find(options.shape)->second;
    if (request.shape != Velmora::PointRowRequest::Shape::Clear) {
        RefuseARowThatCannotFit(options, pointsHeld);
    }
    const auto type = Types.find(options.type);
    if (type == Types.end()) {
        RefuseFlag(options, "--type", "unknown type \"" + options.type + "\"; expected builder or destroyer");
    }
    request.pointType = type->second;
    request.startPosition = VectorFlag(options, "--start", options.start);
    request.endPosition = VectorFlag(options, "--end", options.end);
    request.numberOfPoints = options.count;
    request.curvedLength = options.curve;
    return request;
}

std::string Shortest(float value) {
    std::array<char, 32> text{};
    return std::string(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
}

int Run(const Options& options) {
    Velmora::TileTemplateFile file = Velmora::TileTemplateFile::Open(options.file);
    // A reference into the opened file: the row is applied to the file's own points, which is why
    // Check and Save below need no further argument.
    std::vector<Velmora::BallPointData>& points = file.Points(options.platformID);
    // The request is built before the tool runs, so the size passed in counts the points held
    // before the row, and a refused flag leaves them untouched.
    const std::vector<Engine::Vector3> made = Velmora::ApplyPointRow(points, Request(options, points.size()));
    // A dry run checks the changed file first, so a result that fails the check throws before any
    // point is printed.
    if (options.dryRun) {
        file.Check();
        for (const Engine::Vector3& point : made) {
            std::printf("%s %s %s\n", Shortest(point.x).c_str(), Shortest(point.y).c_str(),
                        Shortest(point.z).c_str());
        }
        return 0;
    }
    file.Save();
    std::printf("%s: template \"%s\" has %zu points now\n", options.file.c_str(), options.platformID.c_str(),
                points.size());
    return 0;
}

} // namespace

// Exits with 0 on success or after the help, 2 when the command line or the content is refused,
// and 1 on any other standard exception.
int main(int argc, char** argv) {
    Engine::SetProgramName("velmora-points");
    Options options;
    CLI::App app{"velmora-points: lay ball points out in a tile template (content/tiles.json) along a line "
                 "or a curve, or clear them, and write the file back with nothing else changed."};
    app.add_option("FILE", options.file, "The tile template file, such as content/tiles.json")->required();
    app.add_option("TEMPLATE", options.platformID, "The template's platformID, such as Platform_L1_Lane")
        ->required();
    app.add_option("OPERATION", options.shape,
                   "line (evenly spaced), left or right (a curve bulging to that side), clear (remove "
                   "every point of the template)")
        ->required()
        ->check(CLI::IsMember({"line", "left", "right", "clear"}));
    app.add_option("--type", options.type, "The points' type: builder or destroyer")->capture_default_str();
    app.add_option("--start", options.start, "The first point, X,Y,Z on the tile")->capture_default_str();
    app.add_option("--end", options.end, "The last point, X,Y,Z on the tile")->capture_default_str();
    // Negative counts are let through, as the help promises. The limits also keep N + 1 far from
    // overflowing 32 bits.
    app.add_option("--count", options.count,
                   "Segments of the row: N + 1 points, both ends included (0: the start alone; below 0: "
                   "none); the template's points and the row's together at most " +
                       std::to_string(Velmora::PointsPerTileBound.most))
        ->transform(WholeNumberBetween(-1000000, 1000000))
        ->capture_default_str();
    app.add_option("--curve", options.curve, "How far a curve's control point is pushed sideways")
        ->transform(NumberBetween(-Engine::LargestNumber, Engine::LargestNumber))
        ->capture_default_str();
    app.add_flag("--dry-run", options.dryRun,
                 "Write nothing; check the result and print the new points, one \"x y z\" line each");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports a request for help as a parse error too, with a success code; exit prints
        // the help and returns 0.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error);
        }
        Engine::ReportError(std::string(error.what()) + " (see --help)");
        return 2;
    }
    try {
        // Flags refused in Request arrive at the first handler below as well, since RefuseFlag
        // throws the same type as a content error.
        return Run(options);
    } catch (const Engine::ContentError& error) {
        Engine::ReportError(std::string("nothing written:\n  ") + error.what());
        return 2;
    } catch (const std::exception& error) {
        Engine::ReportError(std::string("nothing written: ") + error.what());
        return 1;
    }
}
