/*
 * Reads a window size by splitting the text at its cross and checking each side by itself; the
 * validator runs the same parser, so both accept exactly the same texts.
 */
#include "app/WindowSize.h"

#include <charconv>
#include <string>

namespace {

std::optional<int> Side(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // Parsing must stop at the very end: "960px" stops at the p and is refused.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes a leading '-'; a side is digits only.
    if (text.empty() || text.front() == '-' || error != std::errc{} || stop != end ||
        value < SmallestWindowSide || value > LargestWindowSide) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    // Only the first cross splits, so "64x64x64" leaves "64x64" as the height, which Side refuses.
    const size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = Side(text.substr(0, cross));
    const std::optional<int> height = Side(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

CLI::Validator WindowSizeRule() {
    const std::string rule = "must be WIDTHxHEIGHT, each a whole number between " +
                             std::to_string(SmallestWindowSide) + " and " + std::to_string(LargestWindowSide);
    // The rule is captured by copy because the validator outlives this function; an empty string
    // tells CLI11 the value is accepted.
    return CLI::Validator([rule](std::string& text) { return ParseWindowSize(text) ? std::string() : rule; },
                          "WxH");
}
