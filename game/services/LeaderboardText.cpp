/*
 * Turns the board's text into sorted entries and looks names up in it. ParseLeaderboard and
 * LeaderboardHasName both walk the text with AnyLine and take lines apart with Field. Lines and
 * fields are views into the caller's text, copied only when an entry is built, so that text must
 * outlive them.
 */
#include "game/services/LeaderboardText.h"

#include "engine/core/DebugLog.h"
#include "engine/core/TextExcerpt.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace Velmora {
namespace {

// Calls visit(line) for each non-empty line, until it answers true.
template <class Visit>
bool AnyLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!line.empty() && visit(line)) {
            return true;
        }
        // A last line without a line feed has been visited by now; emptying the text ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return false;
}

// The index'th "|"-separated field (empty ones count), or none when the line has fewer.
std::optional<std::string_view> Field(std::string_view line, std::size_t index) {
    // For "Ann|12|x", index 1 drops "Ann|" and yields "12"; "Ann" alone yields none. Index 0
    // always has a value, which callers rely on when they dereference it.
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            return std::nullopt;
        }
        line = line.substr(bar + 1);
    }
    return line.substr(0, line.find('|'));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Read as the board's own clients read a number: blanks around it (a "\r\n" line end leaves
// one) and a leading '+' are taken.
std::optional<int32_t> WholeNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    // std::from_chars accepts '-' but not '+'. The plus goes only before a digit, so "+-5" still
    // fails.
    if (text.size() > 1 && text.front() == '+' && text[1] >= '0' && text[1] <= '9') {
        text.remove_prefix(1);
    }
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole field: "12a" stops early and 3000000000 is out of range, so
    // both give none.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::vector<LeaderboardData> ParseLeaderboard(std::string_view text, int32_t maxUsers) {
    std::vector<LeaderboardData> board;
    AnyLine(text, [&board](std::string_view line) {
        const std::optional<std::string_view> levelField = Field(line, 1);
        const std::optional<int32_t> level = levelField ? WholeNumber(*levelField) : std::nullopt;
        if (level) {
            LeaderboardData& entry = board.emplace_back();
            entry.SetUsername(std::string(*Field(line, 0)));
            entry.SetLevel(*level);
        }
        // Answering false keeps AnyLine going to the last line.
        return false;
    });
    const LeaderboardDataComparer comparer;
    std::sort(board.begin(), board.end(), [&comparer](const LeaderboardData& x, const LeaderboardData& y) {
        return comparer.Compare(x, y) < 0;
    });
    // Cut after sorting, so the lowest levels go: 3, 9, 5 with maxUsers 2 leaves 9, 5.
    if (maxUsers >= 0 && board.size() > static_cast<std::size_t>(maxUsers)) {
        board.resize(static_cast<std::size_t>(maxUsers));
    }
    return board;
}

// "Ann|20\nBob|1" keeps only Ann's line, so a level cut short is not taken for a smaller one.
std::string_view CompleteLines(std::string_view text) {
    const std::size_t lastLineFeed = text.rfind('\n');
    return lastLineFeed == std::string_view::npos ? std::string_view() : text.substr(0, lastLineFeed + 1);
}

// Stops at the first match. Only the name field counts, so a line ParseLeaderboard would skip for
// its level still takes its name.
bool LeaderboardHasName(std::string_view text, std::string_view username) {
    const bool debugging = Engine::DebugLogOn();
    return AnyLine(text, [username, debugging](std::string_view line) {
        const std::string_view name = *Field(line, 0);
        if (debugging) {
            Engine::DebugLog(Engine::Excerpt(name) + " " + Engine::Excerpt(username));
        }
        return name == username;
    });
}

} // namespace Velmora
