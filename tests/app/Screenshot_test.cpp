// The windowed game under an offscreen display: it draws the level and writes its last
// frame as a PNG.
#include "engine/render/Material.h"
#include "game/scenes/GameContent.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/Picture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/VelmoraRun.h"

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace Velmora::Testing {
namespace {

using nlohmann::json;

constexpr int testLevel = 3;
// Eight-bit rounding of a colour and of a gradient sampled at pixel centres.
constexpr float tolerance = 4.0f / 255.0f;
// How far the lit ball's face toward the camera may be from its material's colour.
constexpr float ballShading = 0.25f;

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

// Runs the windowed game on the test level for some frames and writes its last frame to
// frame.png in a fresh folder; empty when no GL context can be had.
class ScreenshotRun {
public:
    explicit ScreenshotRun(int frames)
        : video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy"),
          // In a sanitizer build the GL driver's own allocations, still held when it is
          // unloaded at exit, would read as leaks of ours; every other test checks our leaks.
          sanitizer("ASAN_OPTIONS", "detect_leaks=0"), shot(dataDir.Path() / "frame.png"),
          run(RunVelmora("--frames " + std::to_string(frames) + " --seed 7 --test-level " +
                             std::to_string(testLevel) + " --screenshot " + Quoted(shot) + " --data-dir " +
                             Quoted(dataDir.Path()),
                         true)) {}

    bool NoDisplay() const {
        return run.exitCode != 0 && run.output.find("cannot open the game window") != std::string::npos;
    }
    const VelmoraRun& Result() const { return run; }
    const std::filesystem::path& Shot() const { return shot; }

private:
    const ScopedEnvironment video;
    const ScopedEnvironment audio;
    const ScopedEnvironment sanitizer;
    const IngameTempDir dataDir;
    const std::filesystem::path shot;
    const VelmoraRun run;
};

TEST(ScreenshotTest, LastFrameShowsTheLevelOverItsBackground) {
    const ScreenshotRun run(30);
    if (run.NoDisplay()) {
        GTEST_SKIP() << "no OpenGL context on this machine: " << run.Result().output;
    }
    ASSERT_EQ(run.Result().exitCode, 0) << run.Result().output;
    const Picture picture(run.Shot());
    ASSERT_TRUE(picture.Loaded()) << "no PNG at " << run.Shot();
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

// Where the camera, standing at its start, sees a world point: pixels from the left and rows
// from the top of a width x height picture. Worked out here from the scene's authored camera
// rather than by the engine's camera, so that a fault in either shows.
std::pair<int, int> SeenAtStart(const IngameSceneData& scene, const Engine::Vector3& world, int width,
                                int height) {
    const Engine::Quaternion tilt = glm::angleAxis(glm::radians(scene.cameraPitch), Engine::Vector3(1, 0, 0));
    const Engine::Vector3 inCamera = glm::inverse(tilt) * (world - (scene.playerStart + scene.cameraOffset));
    const float halfHeight = std::tan(glm::radians(scene.cameraFieldOfView) * 0.5f) * inCamera.z;
    const float halfWidth = halfHeight * static_cast<float>(width) / static_cast<float>(height);
    const float x = (inCamera.x / halfWidth + 1.0f) * 0.5f * static_cast<float>(width);
    const float up = (inCamera.y / halfHeight + 1.0f) * 0.5f * static_cast<float>(height);
    return {static_cast<int>(x), height - 1 - static_cast<int>(up)};
}

TEST(ScreenshotTest, BallIsDrawnInItsColourWhereTheCameraSeesIt) {
    // Before play starts: the ball and the camera still stand at their starts.
    const ScreenshotRun run(3);
    if (run.NoDisplay()) {
        GTEST_SKIP() << "no OpenGL context on this machine: " << run.Result().output;
    }
    ASSERT_EQ(run.Result().exitCode, 0) << run.Result().output;
    const Picture picture(run.Shot());
    ASSERT_TRUE(picture.Loaded()) << "no PNG at " << run.Shot();

    const std::unique_ptr<GameContent> content = GameContent::Load(VELMORA_CONTENT_DIR);
    const IngameSceneData& scene = content->Ingame();
    const Engine::Color ballColour = content->GetMaterials().player->GetMainColor();
    // The ball's bottom rests on the track at the start; its mesh is a sphere of diameter 1.
    const Engine::Vector3 centre = scene.playerStart + Engine::Vector3(0.0f, 0.5f, 0.0f);
    const auto [x, row] = SeenAtStart(scene, centre, picture.Width(), picture.Height());
    ASSERT_TRUE(x >= 0 && x < picture.Width() && row >= 0 && row < picture.Height()) << x << ", " << row;
    // The light and the fog tint the ball's face toward the camera a little; its shaded lower
    // half, the colour strip ahead and the sky, where a wrong projection lands, are far from it.
    const Rgb seen = picture.At(x, row);
    const Rgb expected{ballColour.r, ballColour.g, ballColour.b};
    EXPECT_LE(Difference(seen, expected), ballShading)
        << "at (" << x << ", " << row << "): " << seen.r << " " << seen.g << " " << seen.b;
}

// A person's drag, as X delivers it to the window: under a virtual X display the script
// waits for play to start, presses the mouse in the lower middle of the window, drags it
// sideways and lets go, then ends the game (SIGTERM, which SDL hands the game as a closed
// window) a moment later, and the game writes the frame it ends on. Ending it from the
// script, not after a count of frames, keeps the level in play on a busy machine, where
// frames take longer.
constexpr const char* dragScript = R"(#!/bin/sh
binary="$1"; folder="$2"; step="$3"
"$binary" --frames 3600 --test-level 1 --seed 7 --events --screenshot "$folder/frame.png" \
    --data-dir "$folder" >"$folder/events.txt" 2>"$folder/errors.txt" &
game=$!
window=$(xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)
until grep -q Player_Living "$folder/events.txt"; do
    kill -0 "$game" 2>/dev/null || exit 3
    sleep 0.05
done
x=270
xdotool mousemove --window "$window" "$x" 700 mousedown 1
for i in 1 2 3 4 5 6 7 8; do
    x=$((x + step))
    xdotool mousemove --window "$window" "$x" 700
    sleep 0.03
done
xdotool mouseup 1
sleep 0.3
kill -TERM "$game"
wait "$game"
)";

// The camera follows the ball across the track, so a ball steered right shows the track's
// right edge and the background beyond it on the screen, and a ball steered left the left one.
TEST(ScreenshotTest, DraggingTheMouseSteersTheBallTheSameWay) {
    if (!OnPath("xvfb-run") || !OnPath("xdotool")) {
        GTEST_SKIP() << "needs xvfb-run and xdotool (scripts/setup.sh installs them)";
    }
    const ScopedEnvironment video("SDL_VIDEODRIVER", "x11");
    const ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    const ScopedEnvironment sanitizer("ASAN_OPTIONS", "detect_leaks=0");
    const auto [top, bottom] = BackgroundOf(1);
    for (const int step : {15, -15}) {
        SCOPED_TRACE(step > 0 ? "dragged right" : "dragged left");
        const IngameTempDir folder;
        const std::filesystem::path script = folder.Path() / "drag.sh";
        std::ofstream(script) << dragScript;
        const VelmoraRun run =
            RunOnVirtualDisplay(script, Quoted(folder.Path()) + " " + std::to_string(step));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const Picture picture(folder.Path() / "frame.png");
        ASSERT_TRUE(picture.Loaded());
        const int row = picture.Height() * 3 / 4;
        const Rgb background = Mix(bottom, top, FromBottom(row, picture.Height()));
        const auto isBackground = [&](int x) {
            return Difference(picture.At(x, row), background) <= 0.08f;
        };
        const int steeredSide = step > 0 ? picture.Width() - 1 : 0;
        const int otherSide = step > 0 ? 0 : picture.Width() - 1;
        const auto seen = [&](int x) {
            const Rgb colour = picture.At(x, row);
            return std::to_string(colour.r) + " " + std::to_string(colour.g) + " " + std::to_string(colour.b);
        };
        std::ifstream events(folder.Path() / "events.txt");
        const std::string log(std::istreambuf_iterator<char>(events), {});
        EXPECT_TRUE(isBackground(steeredSide)) << "seen " << seen(steeredSide) << "\n" << log;
        EXPECT_FALSE(isBackground(otherSide)) << "seen " << seen(otherSide) << "\n" << log;
    }
}

} // namespace
} // namespace Velmora::Testing
