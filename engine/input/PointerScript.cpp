#include "engine/input/PointerScript.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFileRead.h"
#include "engine/core/LibraryCompat.h"
#include "engine/core/TextExcerpt.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <system_error>

namespace Engine {
namespace {

// Reads one script line at a time and complains in "FILE:LINE: why" form.
class ScriptReader {
public:
    ScriptReader(std::string_view text, std::string_view file) : rest(text), fileName(file) {}

    PointerScript Read() {
        while (NextLine()) {
            // A blank or comment-only line yields no tokens but still counts in lineNumber.
            if (!tokens.empty()) {
                ReadLine();
            }
        }
        return script;
    }

private:
    // Splits the next line into tokens; false at the end of the text.
    bool NextLine() {
        if (rest.empty()) {
            return false;
        }
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A newline at the very end leaves rest empty, so no extra line is read after it.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        tokens.clear();
        // Carriage return counts as a blank, so text with CRLF line ends reads the same.
        constexpr std::string_view blanks = " \t\r";
        for (size_t start = line.find_first_not_of(blanks); start != std::string_view::npos;
             start = line.find_first_not_of(blanks, start)) {
            // A token that runs to the end of the line gives npos, which min turns into the line's
            // length.
            const size_t stop = std::min(line.find_first_of(blanks, start), line.size());
            tokens.push_back(line.substr(start, stop - start));
            start = stop;
        }
        return true;
    }

    void ReadLine() {
        if (tokens[0] == "screen") {
            ReadScreen();
            return;
        }
        if (tokens.size() != 4) {
            Fail("expected \"FRAME down|move|up X Y\" or \"screen WIDTH HEIGHT\"");
        }
        TimedPointerEvent timed;
        timed.frame = ReadFrame(tokens[0]);
        timed.event.action = ReadAction(tokens[1]);
        timed.event.position = {ReadNumber(tokens[2], "X"), ReadNumber(tokens[3], "Y")};
        // Equal frames pass: 12 after 12 is fine, 11 after 12 fails.
        if (!script.events.empty() && timed.frame < script.events.back().frame) {
            Fail("frame " + std::to_string(timed.frame) + " comes after frame " +
                 std::to_string(script.events.back().frame) + ": the frames must not go back");
        }
        const Vector2& p = timed.event.position;
        // The edges count as on the screen: at a width of 1080, x may be 0 or 1080.
        if (p.x < 0.0f || p.y < 0.0f || p.x > script.screenSize.x || p.y > script.screenSize.y) {
            std::ostringstream why;
            why << "the position (" << p.x << ", " << p.y << ") is off the " << script.screenSize.x << " x "
                << script.screenSize.y << " screen";
            Fail(why.str());
        }
        script.events.push_back(timed);
    }

    void ReadScreen() {
        if (tokens.size() != 3) {
            Fail("expected \"screen WIDTH HEIGHT\"");
        }
        if (screenNamed) {
            Fail("the screen is named twice");
        }
        // Stored events were checked against the size known at the time, so changing it later
        // could leave some of them off the screen.
        if (!script.events.empty()) {
            Fail("the screen must be named before the first event");
        }
        const Vector2 size{ReadNumber(tokens[1], "WIDTH"), ReadNumber(tokens[2], "HEIGHT")};
        if (size.x <= 0.0f || size.y <= 0.0f) {
            Fail("the screen's width and height must be greater than 0");
        }
        script.screenSize = size;
        screenNamed = true;
    }

    int64_t ReadFrame(std::string_view token) const {
        int64_t frame = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), frame);
        if (error != std::errc{} || end != token.data() + token.size() || frame < 0) {
            Fail("the frame \"" + Excerpt(token) + "\" is not a whole number of at least 0");
        }
        return frame;
    }

    PointerAction ReadAction(std::string_view token) const {
        if (token == "down") {
            return PointerAction::Down;
        }
        if (token == "move") {
            return PointerAction::Move;
        }
        if (token == "up") {
            return PointerAction::Up;
        }
        Fail("unknown action \"" + Excerpt(token) + "\" (expected down, move or up)");
    }

    float ReadNumber(std::string_view token, std::string_view what) const {
        float value = 0.0f;
        const auto [end, error] = FloatFromChars(token.data(), token.data() + token.size(), value);
        if (error != std::errc{} || end != token.data() + token.size() || !std::isfinite(value)) {
            Fail(std::string(what) + " \"" + Excerpt(token) + "\" is not a number");
        }
        return value;
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw ContentError(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why);
    }

    std::string_view rest;
    std::string_view fileName;
    int lineNumber = 0;
    // Views into the text being parsed, which must outlive the reader.
    std::vector<std::string_view> tokens;
    PointerScript script;
    // A separate flag, because a named size may equal the default.
    bool screenNamed = false;
};

} // namespace

PointerScript PointerScript::Load(const std::filesystem::path& file) {
    const std::string fileName = Excerpt(file.string(), LongExcerptCharacters);
    return Parse(ReadContentFile(file, fileName), fileName);
}

PointerScript PointerScript::Parse(std::string_view text, std::string_view fileName) {
    return ScriptReader(text, fileName).Read();
}

} // namespace Engine
