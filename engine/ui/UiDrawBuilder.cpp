#include "engine/ui/UiDrawBuilder.h"

#include "engine/ui/ColorContrast.h"
#include "engine/ui/TextEllipsis.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string>

namespace Engine {
namespace {

constexpr float CaretWidth = 4.0f; // reference pixels

// The eight neighbouring places an outline's copies of a text take, an outline's width away
// along each axis.
constexpr Vector2 OutlineDirections[] = {{1.0f, 0.0f},  {1.0f, 1.0f},   {0.0f, 1.0f},  {-1.0f, 1.0f},
                                         {-1.0f, 0.0f}, {-1.0f, -1.0f}, {0.0f, -1.0f}, {1.0f, -1.0f}};

// The shadow's colour, or its alternative where that stands apart more from the text's.
Color ShadowColor(const TextShadow& shadow, const Color& text) {
    if (shadow.alternativeColor &&
        ContrastRatio(text, *shadow.alternativeColor) > ContrastRatio(text, shadow.color)) {
        return *shadow.alternativeColor;
    }
    return shadow.color;
}

// Where the pressed looks above an element move it: p * scale + shift.
struct LookTransform {
    float scale = 1.0f;
    Vector2 shift{0.0f, 0.0f};

    Vector2 Apply(const Vector2& point) const { return point * scale + shift; }
    Rect2 Apply(const Rect2& rect) const { return {Apply(rect.min), Apply(rect.max)}; }
    // This transform followed by a scale of factor about pivot (given before this transform).
    LookTransform ScaledAbout(const Vector2& pivot, float factor) const {
        // Expands to factor * Apply(p) + (1 - factor) * Apply(pivot), so the pivot stays where
        // this transform put it. From the identity, pivot (100, 50) and factor 0.9 give scale 0.9
        // and shift (10, 5): (100, 50) stays and (200, 50) moves to (190, 50).
        return {scale * factor, shift * factor + Apply(pivot) * (1.0f - factor)};
    }
};

// The largest square centred in rect.
Rect2 CentredSquare(const Rect2& rect) {
    const float side = std::min(rect.Width(), rect.Height());
    const Vector2 centre = (rect.min + rect.max) * 0.5f;
    return {centre - side * 0.5f, centre + side * 0.5f};
}

// Keeps the share fill of the quad from its left edge, texture coordinates with it.
void CutToFill(UiQuad& quad, float fill) {
    // A 200 pixel wide quad with fill 0.25 keeps 50 pixels and the left quarter of its uv range,
    // so a glyph is cut off, not squeezed. A fill of 0 leaves no width, and UiDrawList::Add drops
    // the quad.
    const float share = Clamp01(fill);
    quad.rect.max.x = quad.rect.min.x + quad.rect.Width() * share;
    quad.uv.max.x = quad.uv.min.x + (quad.uv.max.x - quad.uv.min.x) * share;
}

class Builder {
public:
    Builder(const UiScreen& shown, GlyphCache& cache, UiDrawList& list)
        : screen(shown), tree(shown.Tree()), layout(shown.Layout()), glyphs(cache), out(list) {}

    void Visit(UiId id, LookTransform look) {
        // Elements added since the last layout are not placed yet.
        if (id >= layout.size()) {
            return;
        }
        const NodeLayout& placed = layout[id];
        if (!placed.shown || placed.opacity <= 0.0f) {
            return;
        }
        const UiNode& node = tree[id];
        if (const auto* button = std::get_if<UiButton>(&node.behaviour);
            button != nullptr && button->look != 1.0f) {
            look = look.ScaledAbout(placed.placement.PointAt(node.rect.pivot), button->look);
        }
        const Rect2 rect = look.Apply(placed.placement.ScreenRect());
        // One factor serves text and corners, so they keep their proportions under uneven scaling:
        // scale (2, 1.5) with look 0.9 gives 1.35.
        const float pixelsPerUnit = std::min(placed.placement.scale.x, placed.placement.scale.y) * look.scale;
        if (node.image) {
            AddImage(*node.image, rect, pixelsPerUnit, placed);
        }
        if (node.label) {
            AddLabel(id, *node.label, rect, pixelsPerUnit, placed);
        }
        for (UiId child = tree.FirstChild(id); child != NoUiNode; child = tree.NextSibling(child)) {
            Visit(child, look);
        }
    }

private:
    void AddImage(const UiImage& image, const Rect2& rect, float pixelsPerUnit, const NodeLayout& placed) {
        UiQuad quad;
        quad.rect = rect;
        quad.clip = placed.clip;
        quad.color = image.tint;
        quad.color.a *= placed.opacity;
        switch (image.shape) {
        case ImageShape::Solid:
            break;
        case ImageShape::Rounded:
            quad.shape = QuadShape::Rounded;
            break;
        case ImageShape::Circle:
            quad.shape = QuadShape::Circle;
            quad.rect = CentredSquare(rect);
            break;
        case ImageShape::Icon:
            if (!PlaceIcon(image.icon, rect, quad)) {
                return;
            }
            break;
        }
        CutToFill(quad, image.fill);
        // Comes after the fill cut so that the radius fits what is left: a 200 by 40 bar at fill
        // 0.1 is 20 wide, which limits the radius to 10, not 20.
        if (quad.shape == QuadShape::Rounded) {
            const float fitting = std::min(quad.rect.Width(), quad.rect.Height()) * 0.5f;
            quad.cornerRadius = std::min(image.cornerRadius * pixelsPerUnit, fitting);
        }
        out.Add(quad);
    }

    // The icon's glyph, its size the smaller side of rect, centred in it.
    bool PlaceIcon(char32_t icon, const Rect2& rect, UiQuad& quad) {
        const float pixels = std::min(rect.Width(), rect.Height());
        const int raster = GlyphCache::RasterSize(pixels);
        const CachedGlyph glyph = glyphs.Glyph(FontRole::Icon, icon, raster);
        if (glyph.size.x <= 0.0f) {
            return false;
        }
        // The glyph comes at the raster size and is scaled to the wanted one: 30 pixels from a
        // raster of 32 gives the factor 0.9375.
        const Vector2 size = glyph.size * (pixels / static_cast<float>(raster));
        const Vector2 centre = (rect.min + rect.max) * 0.5f;
        quad.rect = {centre - size * 0.5f, centre + size * 0.5f};
        quad.uv = glyph.uv;
        quad.shape = QuadShape::Glyph;
        return true;
    }

    void AddLabel(UiId id, const UiLabel& label, const Rect2& rect, float pixelsPerUnit,
                  const NodeLayout& placed) {
        const Vector2 padding = label.padding * pixelsPerUnit;
        TextRun run{label.text,       label.font,     label.size * pixelsPerUnit,
                    label.horizontal, label.vertical, {rect.min + padding, rect.max - padding},
                    placed.clip,      label.color};
        run.color.a *= placed.opacity;
        // A shrunk text takes its shadow down with it.
        const float textPixelsPerUnit = label.shrinkToFit && run.pixelSize > 0.0f
                                            ? pixelsPerUnit * FittingPixelSize(run, glyphs) / run.pixelSize
                                            : pixelsPerUnit;
        run.pixelSize = label.size * textPixelsPerUnit;
        if (label.ellipsis) {
            // Kept from frame to frame, so that its storage is reused.
            thread_local std::string fitted;
            FitWithEllipsis(run, glyphs, fitted);
            run.text = fitted;
        }
        if (label.shadow) {
            AddShadow(*label.shadow, run, label.color, textPixelsPerUnit, placed.opacity);
        }
        AddTextQuads(run, glyphs, out);
        if (id == screen.Focused() && screen.CaretShown()) {
            UiQuad caret;
            const size_t offset = std::get<UiTextField>(tree[id].behaviour).caret;
            caret.rect =
                CaretRect(run, glyphs, std::min(offset, label.text.size()), CaretWidth * pixelsPerUnit);
            caret.clip = placed.clip;
            caret.color = run.color;
            out.Add(caret);
        }
    }

    // The text's copies under it: at the shadow's offset, and around there for an outline.
    void AddShadow(const TextShadow& shadow, const TextRun& text, const Color& textColor, float pixelsPerUnit,
                   float opacity) {
        TextRun copy = text;
        copy.color = ShadowColor(shadow, textColor);
        copy.color.a *= opacity;
        const Vector2 offset = shadow.offset * pixelsPerUnit;
        if (shadow.outline <= 0.0f) {
            AddCopy(copy, text.box, offset);
            return;
        }
        for (const Vector2& direction : OutlineDirections) {
            AddCopy(copy, text.box, offset + direction * shadow.outline * pixelsPerUnit);
        }
    }

    void AddCopy(TextRun& copy, const Rect2& box, const Vector2& shift) {
        // Starts from the text's own box each time: copy is reused, and its shifts would otherwise
        // add up.
        copy.box = {box.min + shift, box.max + shift};
        AddTextQuads(copy, glyphs, out);
    }

    const UiScreen& screen;
    const UiTree& tree;
    const std::vector<NodeLayout>& layout;
    GlyphCache& glyphs;
    UiDrawList& out;
};

} // namespace

void AddScreenQuads(const UiScreen& screen, GlyphCache& glyphs, UiDrawList& out) {
    Builder(screen, glyphs, out).Visit(UiRoot, {});
}

} // namespace Engine
