/*
 * Parses the request targets of the boards and masks the code in them for logs. ParseBoardPath
 * cuts off the query, checks the prefix and splits the rest at slashes; the first segment is the
 * code, the second picks the parser, and a malformed request becomes a BadRequest rather than an
 * exception. Splitting comes before decoding, so an escaped slash stays inside its name: "a%2Fb"
 * is one segment and decodes to "a/b".
 */
#include "server/leaderboard/BoardPath.h"

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

namespace Velmora::Board {
namespace {

constexpr std::string_view Prefix = "/lb/";

// Empty segments are kept: "a//b" gives "a", "" and "b". Even an empty path gives one segment,
// which ParseBoardPath relies on when it reads segments[0].
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    while (true) {
        const std::size_t slash = path.find('/');
        segments.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) {
            return segments;
        }
        path.remove_prefix(slash + 1);
    }
}

std::optional<int64_t> Number(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" leaves stop short of end. It
    // accepts a minus sign, hence the check for values below 0.
    if (text.empty() || error != std::errc() || stop != end || value < 0 ||
        value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

using Request = std::variant<AddRequest, ReadRequest, ReadOneRequest, BadRequest>;

// parts[0] is the word "add" or "add-pipe" itself, so 3 to 5 parts mean 2 to 4 values after it.
Request ParseAdd(const std::vector<std::string_view>& parts, bool answerBoard) {
    if (parts.size() < 3 || parts.size() > 5) {
        return BadRequest{"an add takes a name, a score and optionally seconds and a text"};
    }
    AddRequest add{answerBoard, FormDecode(parts[1]), 0, 0, parts.size() > 4 ? FormDecode(parts[4]) : ""};
    const std::optional<int64_t> score = Number(parts[2]);
    const std::optional<int64_t> seconds = parts.size() > 3 ? Number(parts[3]) : int64_t{0};
    if (!score || !seconds) {
        return BadRequest{"the score and the seconds are whole numbers from 0 to 2147483647"};
    }
    add.score = *score;
    add.seconds = *seconds;
    return add;
}

Request ParseRead(const std::vector<std::string_view>& parts) {
    if (parts.size() > 3) {
        return BadRequest{"a read takes at most a skip and a take"};
    }
    std::optional<int64_t> numbers[2];
    for (std::size_t i = 1; i < parts.size(); ++i) {
        numbers[i - 1] = Number(parts[i]);
        if (!numbers[i - 1]) {
            return BadRequest{"the skip and the take are whole numbers from 0 to 2147483647"};
        }
    }
    // A single number is the take, not the skip: "pipe/10" reads 10 from the top, "pipe/20/10"
    // reads 10 after skipping 20.
    if (parts.size() == 2) {
        return ReadRequest{0, *numbers[0]};
    }
    if (parts.size() == 3) {
        return ReadRequest{*numbers[0], *numbers[1]};
    }
    return ReadRequest{};
}

} // namespace

std::string FormDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // Both digits must lie within the text: "%41" gives "A" and skips its digits, while in
            // "a%4" the "%" is copied as it is.
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

BoardPath ParseBoardPath(std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    if (path.substr(0, Prefix.size()) != Prefix) {
        return {"", false, BadRequest{"not a board's address"}};
    }
    const std::vector<std::string_view> segments = Segments(path.substr(Prefix.size()));
    // The refusal is the starting value and stays when the word after the code is absent or
    // unknown, or when "pipe-get" has other than one name.
    BoardPath parsed{std::string(segments[0]), false, BadRequest{"no such request"}};
    if (segments.size() < 2) {
        return parsed;
    }
    const std::vector<std::string_view> parts(segments.begin() + 1, segments.end());
    if (parts[0] == "add" || parts[0] == "add-pipe") {
        // Set whatever ParseAdd returns, so that a malformed add is still matched against the
        // write code.
        parsed.writes = true;
        parsed.request = ParseAdd(parts, parts[0] == "add-pipe");
    } else if (parts[0] == "pipe") {
        parsed.request = ParseRead(parts);
    } else if (parts[0] == "pipe-get" && parts.size() == 2) {
        parsed.request = ReadOneRequest{FormDecode(parts[1])};
    }
    return parsed;
}

std::string TargetWithCode(std::string_view target, std::string_view label) {
    if (target.substr(0, Prefix.size()) != Prefix) {
        return std::string(target);
    }
    const std::string_view rest = target.substr(Prefix.size());
    // The code ends at a slash or a query, so with the label "<read>" the target "/lb/abc?x"
    // becomes "/lb/<read>?x".
    const std::size_t end = rest.find_first_of("/?");
    return std::string(Prefix) + std::string(label) +
           std::string(end == std::string_view::npos ? std::string_view() : rest.substr(end));
}

} // namespace Velmora::Board
