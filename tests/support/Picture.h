#pragma once

#include <filesystem>
#include <memory>

namespace Velmora::Testing {

// A pixel's colour, each channel 0 … 1.
struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

Rgb Mix(const Rgb& a, const Rgb& b, float t);

// The largest difference of the two colours' channels.
float Difference(const Rgb& a, const Rgb& b);

// A PNG the game wrote, read as 8-bit RGB; not Loaded() when there is none.
class Picture {
public:
    explicit Picture(const std::filesystem::path& path);

    bool Loaded() const { return pixels != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Row 0 is the top of the picture.
    Rgb At(int x, int row) const;

private:
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels;
};

} // namespace Velmora::Testing
