// velmora --design: one tile template with its balls, obstacles and the point tool's guides,
// drawn under an offscreen display and written as a PNG.
#include "game/scenes/GameContent.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/Picture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Velmora::Testing {
namespace {

// The guides are drawn unlit in this colour; the balls are lit, so only near theirs.
const Rgb guideColour{1.0f, 0.85f, 0.1f};
constexpr float exactly = 4.0f / 255.0f;
constexpr float lit = 0.2f;

Rgb Of(const Engine::Color& colour) {
    return {colour.r, colour.g, colour.b};
}

int CountNear(const Picture& picture, const Rgb& colour, float tolerance, int fromRow, int toRow) {
    int count = 0;
    for (int row = fromRow; row < toRow; ++row) {
        for (int x = 0; x < picture.Width(); ++x) {
            count += Difference(picture.At(x, row), colour) <= tolerance ? 1 : 0;
        }
    }
    return count;
}

TEST(DesignViewTest, ShowsTheTileItsBallsAndBothGuides) {
    const ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
    const ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    const ScopedEnvironment sanitizer("ASAN_OPTIONS", "detect_leaks=0");
    const IngameTempDir folder;
    const std::filesystem::path shot = folder.Path() / "design.png";
    // The guides at the tile's near and far ends: the camera looks at the tile's middle, so the
    // start's cube shows in the lower half of the picture and the end's sphere in the upper.
    const VelmoraRun run =
        RunVelmora("--design Platform_L3_Fence --start 0,0,-9 --end 0,0,9 --frames 5 --screenshot " +
                       Quoted(shot) + " --data-dir " + Quoted(folder.Path()),
                   true);
    if (run.exitCode != 0 && run.output.find("cannot open the game window") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL context on this machine: " << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << "no PNG at " << shot;
    const int half = picture.Height() / 2;
    const int all = picture.Height();

    const std::unique_ptr<GameContent> content = GameContent::Load(VELMORA_CONTENT_DIR);
    const ColorConfiguration& colours = content->Levels().levels.front().ListColorConfiguration().front();
    const Rgb track = Of(content->GetMaterials().track->GetMainColor());

    EXPECT_GT(CountNear(picture, track, lit, 0, all), picture.Width() * picture.Height() / 20) << "the tile";
    EXPECT_GT(CountNear(picture, Of(colours.BuilderBallColor()), lit, 0, all), 300) << "the builder balls";
    EXPECT_GT(CountNear(picture, Of(colours.DestroyerBallColor()), lit, 0, all), 300)
        << "the destroyer balls";
    EXPECT_GT(CountNear(picture, guideColour, exactly, half, all), 40) << "the start's cube";
    EXPECT_GT(CountNear(picture, guideColour, exactly, 0, half), 40) << "the end's sphere";
}

TEST(DesignViewTest, RunsHeadlessAndRefusesAnUnknownTemplate) {
    EXPECT_EQ(RunVelmora("--headless --design Platform_L5_Needle --frames 30").exitCode, 0);

    const VelmoraRun unknown = RunVelmoraForErrors("--headless --design Platform_Nowhere --frames 3");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_THAT(unknown.output, ::testing::AllOf(::testing::HasSubstr("tiles.json"),
                                                 ::testing::HasSubstr("\"Platform_Nowhere\"")));
    const VelmoraRun badGuide = RunVelmoraForErrors("--headless --design Platform_L5_Needle --end 1,2");
    EXPECT_EQ(badGuide.exitCode, 2);
    EXPECT_THAT(badGuide.output,
                ::testing::AllOf(::testing::HasSubstr("--end"), ::testing::HasSubstr("X,Y,Z")));
}

} // namespace
} // namespace Velmora::Testing
