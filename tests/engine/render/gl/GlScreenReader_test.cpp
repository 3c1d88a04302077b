// The screen read-back in a real OpenGL context (an offscreen window): bands of colour drawn
// with the scissor come back as the picture's rows, top first, across the strips it reads in.
// Skipped where no context can be had.
#include "engine/render/gl/GlScreenReader.h"

#include "engine/platform/sdl/SdlWindow.h"
#include "tests/engine/platform/sdl/WindowTest.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace Engine {
namespace {

using namespace Testing;

// Not a whole number of strips, so that the last one is short.
constexpr int surfaceWidth = 37;
constexpr int surfaceHeight = 150;

using Rgb = std::array<uint8_t, 3>;

// Fills OpenGL's rows from bottom (counted from the bottom, as OpenGL does) up to the top.
void Band(int bottom, int rows, const Rgb& color) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, bottom, surfaceWidth, rows);
    glClearColor(static_cast<float>(color[0]) / 255.0f, static_cast<float>(color[1]) / 255.0f,
                 static_cast<float>(color[2]) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

Rgb At(const RgbPicture& picture, int x, int row) {
    const size_t at =
        (static_cast<size_t>(row) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 3;
    return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
}

class GlScreenReaderTest : public WindowTest {};

TEST_F(GlScreenReaderTest, ReadsTheRowsTopFirstAcrossItsStrips) {
    const std::unique_ptr<SdlWindow> window =
        OpenOrSkip<SdlWindow>("Velmora screen reader test", surfaceWidth, surfaceHeight);
    if (window == nullptr) {
        return;
    }
    glViewport(0, 0, surfaceWidth, surfaceHeight);
    constexpr Rgb bottom{200, 30, 10};
    constexpr Rgb middle{10, 180, 40};
    constexpr Rgb top{20, 40, 220};
    Band(0, 1, bottom);
    Band(1, surfaceHeight - 2, middle);
    Band(surfaceHeight - 1, 1, top);

    GlScreenReader reader;
    RgbPicture picture;
    ASSERT_TRUE(reader.Read(picture));
    ASSERT_EQ(picture.width, surfaceWidth);
    ASSERT_EQ(picture.height, surfaceHeight);
    ASSERT_EQ(picture.pixels.size(), static_cast<size_t>(surfaceWidth) * surfaceHeight * 3);
    for (const int x : {0, surfaceWidth / 2, surfaceWidth - 1}) {
        EXPECT_EQ(At(picture, x, 0), top) << "x " << x;
        EXPECT_EQ(At(picture, x, surfaceHeight - 1), bottom) << "x " << x;
        for (const int row : {1, 63, 64, 86, 87, 128, surfaceHeight - 2}) {
            EXPECT_EQ(At(picture, x, row), middle) << "x " << x << ", row " << row;
        }
    }
}

} // namespace
} // namespace Engine
