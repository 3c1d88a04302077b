/*
 * Wraps one FreeType library and one face behind FontFace, converting FreeType's units to float
 * pixels. The constructor starts the library, checks the file and opens the face, throwing
 * FontError at the first step that fails. Measuring, kerning and rendering share the face's single
 * current size, so each of them calls UseSize before reading anything that depends on it.
 * OpenSystemFonts builds one such font per role.
 */
#include "engine/ui/FreeTypeFont.h"

#include "engine/ui/FontFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

namespace Engine {
namespace {

// FreeType measures in 26.6 fixed point.
float FromFixed(FT_Pos value) {
    // 64 units make a pixel, so 96 becomes 1.5.
    return static_cast<float>(value) / 64.0f;
}

} // namespace

struct FreeTypeFont::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face goes before the library that it was opened from. The null checks let this run after
    // a constructor that threw half way, since handles is already a complete member by then.
    ~Handles() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

FreeTypeFont::FreeTypeFont(const std::filesystem::path& path) : handles(std::make_unique<Handles>()) {
    if (FT_Init_FreeType(&handles->library) != 0) {
        throw FontError("cannot start FreeType to read " + path.string());
    }
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        throw FontError("font not found: " + path.string());
    }
    if (FT_New_Face(handles->library, path.c_str(), 0, &handles->face) != 0) {
        throw FontError("not a font FreeType can read: " + path.string());
    }
}

FreeTypeFont::~FreeTypeFont() = default;

void FreeTypeFont::UseSize(int pixelSize) {
    if (pixelSize != currentSize) {
        // A width of 0 tells FreeType to use the height for both. Sizes below 1 are raised to 1,
        // because 0 would not mean an empty size to FreeType.
        FT_Set_Pixel_Sizes(handles->face, 0, static_cast<FT_UInt>(std::max(pixelSize, 1)));
        currentSize = pixelSize;
    }
}

FontMetrics FreeTypeFont::Metrics(int pixelSize) {
    UseSize(pixelSize);
    const FT_Size_Metrics& metrics = handles->face->size->metrics;
    return {FromFixed(metrics.ascender), FromFixed(metrics.descender), FromFixed(metrics.height)};
}

bool FreeTypeFont::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's missing-glyph entry, so it means that the character is not mapped.
    return FT_Get_Char_Index(handles->face, codepoint) != 0;
}

float FreeTypeFont::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(handles->face)) {
        return 0.0f;
    }
    UseSize(pixelSize);
    FT_Vector kerning{0, 0};
    // The default mode gives kerning scaled to the current size and fitted to whole pixels, still
    // in 26.6 units.
    FT_Get_Kerning(handles->face, FT_Get_Char_Index(handles->face, left),
                   FT_Get_Char_Index(handles->face, right), FT_KERNING_DEFAULT, &kerning);
    return FromFixed(kerning.x);
}

GlyphBitmap FreeTypeFont::Render(char32_t codepoint, int pixelSize) {
    UseSize(pixelSize);
    // An unmapped codepoint still loads, as glyph 0. A load that fails gives an empty glyph with
    // no advance, so text goes on without it.
    if (FT_Load_Char(handles->face, codepoint, FT_LOAD_RENDER) != 0) {
        return {};
    }
    const FT_GlyphSlot slot = handles->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBitmap glyph;
    glyph.advance = FromFixed(slot->advance.x);
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.pitch = bitmap.pitch;
    // bitmap_top is measured from the baseline up to the top row, so taking off the height gives
    // the lower edge: top 20 with 26 rows puts it at -6, below the baseline.
    glyph.offset = {static_cast<float>(slot->bitmap_left),
                    static_cast<float>(slot->bitmap_top - glyph.height)};
    // A glyph such as a space has no buffer; its pixels stay empty while its advance still counts.
    // Otherwise the span points into the face's own glyph slot, which the next load overwrites.
    if (bitmap.buffer != nullptr) {
        glyph.pixels = {bitmap.buffer, static_cast<size_t>(bitmap.pitch) * bitmap.rows};
    }
    return glyph;
}

FontSet OpenSystemFonts() {
    FontSet fonts;
    for (const FontRole role : {FontRole::Display, FontRole::Label, FontRole::Icon}) {
        // The first role without a usable font throws out of here, so a returned set has all three
        // faces.
        fonts.Set(role, std::make_unique<FreeTypeFont>(FindFontFile(role)));
    }
    return fonts;
}

} // namespace Engine
