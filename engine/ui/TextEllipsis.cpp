/*
 * Shortens a run's text to its box by measuring the whole line first and, only on overflow,
 * searching for the beginning that leaves room for the ellipsis.
 */
#include "engine/ui/TextEllipsis.h"

#include <string_view>

namespace Engine {
namespace {

constexpr std::string_view Ellipsis = "\xE2\x80\xA6"; // U+2026

} // namespace

void FitWithEllipsis(const TextRun& run, GlyphCache& glyphs, std::string& fitted) {
    const float width = run.box.max.x - run.box.min.x;
    fitted.assign(run.text);
    if (LineAdvance(run.text, run.font, run.pixelSize, glyphs) <= width) {
        return;
    }
    const float room = width - LineAdvance(Ellipsis, run.font, run.pixelSize, glyphs);
    size_t kept = room > 0.0f ? FittingPrefix(run.text, run.font, run.pixelSize, room, glyphs) : 0;
    // A blank is one byte, so stepping back over it keeps the cut between characters.
    while (kept > 0 && run.text[kept - 1] == ' ') {
        --kept;
    }
    fitted.resize(kept);
    fitted.append(Ellipsis);
}

} // namespace Engine
