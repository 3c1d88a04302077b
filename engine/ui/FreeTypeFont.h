#pragma once

#include "engine/ui/FontFace.h"
#include "engine/ui/FontSet.h"

#include <filesystem>
#include <memory>

namespace Engine {

// A font file rasterised by FreeType. FreeType stays inside this file's implementation, so
// that the rest of the UI knows fonts only as FontFace.
class FreeTypeFont final : public FontFace {
public:
    // Opens the font at path; FontError naming the path when it is missing or not a font.
    explicit FreeTypeFont(const std::filesystem::path& path);
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;
    ~FreeTypeFont() override;

    FontMetrics Metrics(int pixelSize) override;
    bool HasGlyph(char32_t codepoint) const override;
    float Kerning(char32_t left, char32_t right, int pixelSize) override;
    GlyphBitmap Render(char32_t codepoint, int pixelSize) override;

private:
    struct Handles;

    void UseSize(int pixelSize);

    std::unique_ptr<Handles> handles;
    int currentSize = 0;
};

// The screens' fonts from the system's font folders (FindFontFile for each role).
FontSet OpenSystemFonts();

} // namespace Engine
