// The windowed game under an offscreen display: it draws the level and writes its last
// frame as a PNG.
#include "tests/support/IngameTempDir.h"
#include "tests/support/VelmoraRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace Velmora::Testing {
namespace {

using nlohmann::json;

constexpr int testLevel = 3;
// Eight-bit rounding of a colour and of a gradient sampled at pixel centres.
constexpr float tolerance = 4.0f / 255.0f;

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* variableName, const char* value) : name(variableName) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        setenv(name, value, 1);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

float Difference(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// How far up the picture a row's centre is, 0 at the bottom and 1 at the top.
float FromBottom(int row, int height) {
    return 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
}

Rgb FromJson(const json& colour) {
    return {colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>()};
}

// The background colours of the level's record in the shipped levels file.
std::pair<Rgb, Rgb> BackgroundOf(int level) {
    std::ifstream file(std::string(VELMORA_CONTENT_DIR) + "/levels.json");
    const json levels = json::parse(file);
    for (const json& record : levels.at("levels")) {
        if (record.at("minLevel").get<int>() <= level && level < record.at("maxLevel").get<int>()) {
            return {FromJson(record.at("backgroundTopColor")), FromJson(record.at("backgroundBottomColor"))};
        }
    }
    ADD_FAILURE() << "no level record serves level " << level;
    return {};
}

class Picture {
public:
    explicit Picture(const std::filesystem::path& path)
        : pixels(stbi_load(path.string().c_str(), &width, &height, nullptr, 3), stbi_image_free) {}

    bool Loaded() const { return pixels != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Row 0 is the top of the picture.
    Rgb At(int x, int row) const {
        const unsigned char* pixel = pixels.get() + (static_cast<size_t>(row) * width + x) * 3;
        return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f};
    }

private:
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels;
};

TEST(ScreenshotTest, LastFrameShowsTheLevelOverItsBackground) {
    const ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
    const ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    // In a sanitizer build the GL driver's own allocations, still held when it is unloaded at
    // exit, would read as leaks of ours; every other test checks our leaks.
    const ScopedEnvironment sanitizer("ASAN_OPTIONS", "detect_leaks=0");
    const IngameTempDir dataDir;
    const std::filesystem::path shot = dataDir.Path() / "frame.png";
    const VelmoraRun run =
        RunVelmora("--frames 30 --seed 7 --test-level " + std::to_string(testLevel) + " --screenshot " +
                       Quoted(shot) + " --data-dir " + Quoted(dataDir.Path()),
                   true);
    if (run.exitCode != 0 && run.output.find("cannot open the game window") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL context on this machine: " << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << "no PNG at " << shot;
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 960);

    const auto [top, bottom] = BackgroundOf(testLevel);
    // The top row is sky all across.
    float worstInTopRow = 0.0f;
    for (int x = 0; x < picture.Width(); ++x) {
        worstInTopRow = std::max(worstInTopRow, Difference(picture.At(x, 0), top));
    }
    EXPECT_LE(worstInTopRow, tolerance);
    // The track covers the bottom of the screen; the bottom colour shows in the gradient
    // beside the track, part of the way down the left edge.
    const int row = picture.Height() * 2 / 5;
    EXPECT_LE(Difference(picture.At(0, row), Mix(bottom, top, FromBottom(row, picture.Height()))), tolerance);

    // Not just the background: a good share of the picture is the track and the balls.
    int drawnOver = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        const Rgb background = Mix(bottom, top, FromBottom(y, picture.Height()));
        for (int x = 0; x < picture.Width(); ++x) {
            drawnOver += Difference(picture.At(x, y), background) > 0.1f ? 1 : 0;
        }
    }
    EXPECT_GT(drawnOver, picture.Width() * picture.Height() / 5);
}

} // namespace
} // namespace Velmora::Testing
