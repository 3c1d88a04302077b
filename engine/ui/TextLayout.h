#pragma once

#include "engine/ui/GlyphCache.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLabel.h"

#include <string_view>

namespace Engine {

// A label's text as it is to appear: its face, its size and its box on the screen.
struct TextRun {
    std::string_view text;
    FontRole font = FontRole::Label;
    float pixelSize = 16.0f; // on the screen
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    Rect2 box;
    Rect2 clip;
    Color color = Colors::White;
};

// The advance of a line of text (no line breaks) at pixelSize, kerning included: its width
// as AddTextQuads places it.
float LineAdvance(std::string_view line, FontRole font, float pixelSize, GlyphCache& glyphs);

// The length in bytes of line's longest beginning, in whole characters, whose advance is at
// most width.
size_t FittingPrefix(std::string_view line, FontRole font, float pixelSize, float width, GlyphCache& glyphs);

// Adds a glyph quad for each visible character of run: lines break at '\n' and are a line
// height apart; each line is aligned in the box by its advance (kerning included) and the
// block of lines by the face's ascender and descender. Pen positions start on whole pixels.
void AddTextQuads(const TextRun& run, GlyphCache& glyphs, UiDrawList& out);

// The pixel size at most run.pixelSize at which every line of run fits its box's width and
// the block of lines its height: the size scaled down by how far the text overflows, down to
// a pixel at the least (a box with no room left).
float FittingPixelSize(const TextRun& run, GlyphCache& glyphs);

// The caret in front of the character at byteOffset (or after the last one of its line): a
// bar width pixels wide, from the line's descender to its ascender.
Rect2 CaretRect(const TextRun& run, GlyphCache& glyphs, size_t byteOffset, float width);

} // namespace Engine
