/*
 * Checks the arithmetic that turns anchors, pivot, position, size and scale into a rectangle on
 * screen. A table of cases runs through one parameterised test, which places a rectangle in its
 * parent and compares the corners and the resulting scale with values worked out by hand. A
 * separate test covers the lookup of a point inside a placement.
 */
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace Engine {
namespace {

// One row of the table. The rectangle is in the parent's units, while `expected` is in pixels and
// has its smaller corner first even when the scale is negative.
struct PlaceCase {
    std::string name;
    UiPlacement parent;
    UiRect rect;
    Rect2 expected; // on screen
    Vector2 expectedScale;

    // GoogleTest finds this by argument-dependent lookup, so a failure shows the case's name
    // instead of the raw bytes of the struct.
    friend void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }
};

// The arguments fill UiRect in the order of its fields, so a change of that order would mix them
// up: four of the values are Vector2 in a row, and the compiler would not notice.
UiRect Anchored(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size,
                Vector2 scale = {1.0f, 1.0f}) {
    return {anchorMin, anchorMax, pivot, position, size, scale};
}

// A parent 1000 × 2000 units at (100, 50), two pixels a unit.
const UiPlacement parent{{100.0f, 50.0f}, {1000.0f, 2000.0f}, {2.0f, 2.0f}};

class PlaceCases : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceCases, PutsTheRectangleWhereTheAnchorsAndPivotSay) {
    const PlaceCase& c = GetParam();
    const UiPlacement placed = Place(c.parent, c.rect);
    const Rect2 screen = placed.ScreenRect();
    // Corners get a tolerance for float rounding. The scales in the table are products such as 2 ×
    // 0.5, which floats hold exactly, so they are compared for equality below.
    EXPECT_NEAR(screen.min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(screen.min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(screen.max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(screen.max.y, c.expected.max.y, 1e-3f);
    EXPECT_EQ(placed.scale, c.expectedScale);
}

// The pivot point is the spot at the pivot's fraction of the anchor span, plus the position; the
// size is the span plus the given size. For the left half, the span in x is 0 to 500 and the pivot
// 1 picks 500, moved by 30 to 530. The width is 500 + 0, so x runs from 30 to 530 units, or 100 +
// 2 × 30 = 160 to 100 + 2 × 530 = 1160 px. The element's own scale works about the pivot and
// leaves that point where it is.
INSTANTIATE_TEST_SUITE_P(
    Anchors, PlaceCases,
    ::testing::Values(PlaceCase{"centre",
                                parent,
                                Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}),
                                {{1100.0f - 100.0f, 2050.0f - 50.0f}, {1100.0f + 100.0f, 2050.0f + 50.0f}},
                                {2.0f, 2.0f}},
                      PlaceCase{"bottom-left corner, pivot at its own corner",
                                parent,
                                Anchored({0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}),
                                {{120.0f, 90.0f}, {320.0f, 190.0f}},
                                {2.0f, 2.0f}},
                      PlaceCase{"top-right corner, pivot at its own corner, moved in",
                                parent,
                                Anchored({1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}),
                                {{2100.0f - 20.0f - 200.0f, 4050.0f - 40.0f - 100.0f}, {2080.0f, 4010.0f}},
                                {2.0f, 2.0f}},
                      PlaceCase{"top-left corner, centred pivot: half of it sticks out",
                                parent,
                                Anchored({0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {100, 50}),
                                {{0.0f, 4050.0f - 50.0f}, {200.0f, 4050.0f + 50.0f}},
                                {2.0f, 2.0f}},
                      PlaceCase{"stretched over the parent",
                                parent,
                                Anchored({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
                                {{100.0f, 50.0f}, {2100.0f, 4050.0f}},
                                {2.0f, 2.0f}},
                      PlaceCase{"stretched with a margin: the size adds to the span",
                                parent,
                                Anchored({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}),
                                {{140.0f, 110.0f}, {2060.0f, 3990.0f}},
                                {2.0f, 2.0f}},
                      PlaceCase{"stretched across the top, 100 high, pivot on top",
                                parent,
                                Anchored({0, 1}, {1, 1}, {0.5f, 1.0f}, {0, -10}, {0, 100}),
                                {{100.0f, 4050.0f - 20.0f - 200.0f}, {2100.0f, 4030.0f}},
                                {2.0f, 2.0f}},
                      PlaceCase{"left half, pivot right: moved by the anchored position",
                                parent,
                                Anchored({0, 0}, {0.5f, 1}, {1.0f, 0.5f}, {30, 0}, {0, 0}),
                                {{160.0f, 50.0f}, {1160.0f, 4050.0f}},
                                {2.0f, 2.0f}},
                      PlaceCase{
                          "scaled by half about a centred pivot",
                          parent,
                          Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}),
                          {{1100.0f - 50.0f, 2050.0f - 25.0f}, {1100.0f + 50.0f, 2050.0f + 25.0f}},
                          {1.0f, 1.0f}},
                      PlaceCase{"scaled by half about a corner pivot: the corner stays",
                                parent,
                                Anchored({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0.5f, 0.5f}),
                                {{100.0f, 50.0f}, {200.0f, 100.0f}},
                                {1.0f, 1.0f}},
                      PlaceCase{"mirrored by a negative scale",
                                parent,
                                Anchored({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {-1.0f, 1.0f}),
                                {{-100.0f, 50.0f}, {100.0f, 150.0f}},
                                {-2.0f, 2.0f}}),
    [](const auto& testCase) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "top-left
        // corner, centred" becomes "top_left_corner__centred". Names must stay unique after this:
        // two that differ only in punctuation would clash.
        std::string name = testCase.param.name;
        for (char& c : name) {
            // isalnum is undefined for negative values other than EOF, which a plain char can hold
            // where it is signed, hence the cast.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(UiPlacement, PointAtGivesTheScreenPointOfAFractionOfTheRectangle) {
    const UiPlacement placed{{10.0f, 20.0f}, {100.0f, 50.0f}, {2.0f, 3.0f}};
    // Origin plus fraction × size × scale on each axis: 10 + 0.5 × 100 × 2 = 110 and 20 + 1 × 50 ×
    // 3 = 170.
    EXPECT_EQ(placed.PointAt({0.5f, 1.0f}), (Vector2{110.0f, 170.0f}));
}

} // namespace
} // namespace Engine
