/*
 * Loads pictures through stb_image and gives tests the arithmetic to compare their colours.
 */
#include "tests/support/Picture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Velmora::Testing {

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float Difference(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Picture::Picture(const std::filesystem::path& path)
    : pixels(stbi_load(path.string().c_str(), &width, &height, nullptr, 3), stbi_image_free) {}

Rgb Picture::At(int x, int row) const {
    // Rows lie one after another at three bytes a pixel: (2, 1) in a picture 10 wide starts at
    // byte (10 + 2) * 3 = 36.
    const unsigned char* pixel = pixels.get() + (static_cast<size_t>(row) * width + x) * 3;
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f};
}

} // namespace Velmora::Testing
