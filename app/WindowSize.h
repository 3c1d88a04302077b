#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string_view>

// The window's first size in window points, from --window WxH.
struct WindowSize {
    int width = 0;
    int height = 0;
};

// Each side of a --window size lies in this range: from a size a window manager still shows
// with its title to SDL's largest window.
inline constexpr int SmallestWindowSide = 64;
inline constexpr int LargestWindowSide = 16384;

// "540x960" (an upper-case X too) as a size; nothing when the text is not two whole numbers
// within the range with an x between.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

// The check of --window, which states the rule when a value is refused.
CLI::Validator WindowSizeRule();
