// The renderer in a real OpenGL context (an offscreen window): what reaches the pixels and
// how many draw calls it takes. Skipped where no context can be had.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/ScreenCapture.h"
#include "tests/engine/platform/sdl/WindowTest.h"
#include "tests/engine/render/gl/LostContext.h"
#include "tests/support/EngineTest.h"
#include "tests/support/IngameTempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

// A small surface of a portrait phone's shape (9:16).
constexpr int surfaceWidth = 135;
constexpr int surfaceHeight = 240;
constexpr Vector2 surface{surfaceWidth, surfaceHeight};
// Eight-bit rounding, and a little more for blending in eight bits.
constexpr float exact = 1.0f / 255.0f;
constexpr float blended = 3.0f / 255.0f;

constexpr Color topColor{0.30f, 0.55f, 0.90f, 1.0f};
constexpr Color bottomColor{0.95f, 0.80f, 0.60f, 1.0f};

// A frame read back, row 0 at the top.
class Picture {
public:
    explicit Picture(const std::filesystem::path& path) {
        int width = 0;
        int height = 0;
        unsigned char* data = stbi_load(path.string().c_str(), &width, &height, nullptr, 3);
        if (data != nullptr && width == surfaceWidth && height == surfaceHeight) {
            rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
        }
        stbi_image_free(data);
    }

    bool Loaded() const { return !rgb.empty(); }
    Vector3 At(int x, int row) const {
        const size_t at = (static_cast<size_t>(row) * surfaceWidth + static_cast<size_t>(x)) * 3;
        return Vector3(rgb[at], rgb[at + 1], rgb[at + 2]) / 255.0f;
    }
    // The largest difference of any pixel from other's.
    float LargestDifference(const Picture& other) const {
        float largest = 0.0f;
        for (int row = 0; row < surfaceHeight; ++row) {
            for (int x = 0; x < surfaceWidth; ++x) {
                largest = std::max(largest, ColourDifference(At(x, row), other.At(x, row)));
            }
        }
        return largest;
    }

private:
    std::vector<unsigned char> rgb;
};

// The background gradient at a row's centre.
Vector3 BackgroundAt(int row) {
    const float fromBottom = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(surfaceHeight);
    return Vector3(glm::mix(bottomColor, topColor, fromBottom));
}

// The camera at the origin looking along +z, over a "Gradient" background.
class GlRendererTest : public WindowTest {
protected:
    void SetUp() override {
        window = OpenOrSkip<SdlWindow>("Velmora renderer test", surfaceWidth, surfaceHeight);
        if (IsSkipped()) {
            return;
        }
        renderer = std::make_unique<GlRenderer>(runtime);
        renderer->SetSurfaceSize(window->DrawableSize());

        GameObject& eye = runtime.CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->SetMain(true);
        auto gradient = std::make_shared<Material>("Gradient");
        gradient->SetColor("_TopColor", topColor);
        gradient->SetColor("_BottomColor", bottomColor);
        runtime.CreateObject("Background").AddComponent<MeshRenderer>(Unit("Quad"), gradient);
    }

    static std::shared_ptr<const Mesh> Unit(const std::string& meshName) {
        return std::make_shared<Mesh>(meshName, Bounds{Vec3::Zero, Vec3::One});
    }

    GameObject& AddMesh(const Vector3& position, const Vector3& scale, const std::string& shader,
                        const Color& color, const std::string& meshName = "Cube") {
        GameObject& object = runtime.CreateObject(meshName);
        object.SetLocalPosition(position);
        object.SetLocalScale(scale);
        object.AddComponent<MeshRenderer>(Unit(meshName), std::make_shared<Material>(shader, color));
        return object;
    }

    ParticleSystem& AddEffect(const Vector3& origin, ParticleSettings settings) {
        GameObject& object = runtime.CreateObject("Effect");
        object.SetLocalPosition(origin);
        auto& system = object.AddComponent<ParticleSystem>(std::move(settings));
        system.SetStartColor(Colors::Red);
        return system;
    }

    Picture DrawFrame() {
        const std::filesystem::path path = folder.Path() / ("frame" + std::to_string(frames++) + ".png");
        capture.Request(path);
        renderer->Draw();
        capture.EndOfFrame();
        return Picture(path);
    }

    // Where the camera sees a world point: pixels from the left and rows from the top.
    std::pair<int, int> SeenAt(const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world, surface);
        return {static_cast<int>(screen.x), surfaceHeight - 1 - static_cast<int>(screen.y)};
    }

    Velmora::Testing::IngameTempDir folder;
    std::unique_ptr<SdlWindow> window; // its context outlives the renderer
    Runtime runtime;
    std::unique_ptr<GlRenderer> renderer;
    ScreenCapture capture;
    Camera* camera = nullptr;
    int frames = 0;
};

struct FogCase {
    std::string name;
    float fogStart;
    float fogEnd;
    float distance;
    bool seen;
};

void PrintTo(const FogCase& fog, std::ostream* out) {
    *out << fog.name;
}

class GlRendererFogTest : public GlRendererTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(GlRendererFogTest, FarSurfacesTakeTheBackgroundColourBehindThem) {
    const FogCase& fog = GetParam();
    renderer->SetFogRange(fog.fogStart, fog.fogEnd);
    const Picture backgroundOnly = DrawFrame();
    ASSERT_TRUE(backgroundOnly.Loaded());
    // A cube filling most of the screen, across rows of many shades of the gradient, its
    // front face 0.6 of the distance away: past the fog's end in the fogged cases, while the
    // sphere around it reaches inside, so it is still sent to be drawn.
    AddMesh({0.0f, 0.0f, fog.distance}, Vec3::One * (fog.distance * 0.8f), "Lit", Colors::Red);
    const Picture withCube = DrawFrame();
    ASSERT_TRUE(withCube.Loaded());
    if (fog.seen) {
        EXPECT_GT(withCube.LargestDifference(backgroundOnly), 0.2f);
    } else {
        EXPECT_LE(withCube.LargestDifference(backgroundOnly), exact);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, GlRendererFogTest,
                         ::testing::Values(FogCase{"NearByDefault", GlRenderer::DefaultFogStart,
                                                   GlRenderer::DefaultFogEnd, 20.0f, true},
                                           FogCase{"BeyondTheDefaultEnd", GlRenderer::DefaultFogStart,
                                                   GlRenderer::DefaultFogEnd, 260.0f, false},
                                           FogCase{"BeyondASetEnd", 5.0f, 10.0f, 20.0f, false},
                                           FogCase{"BeforeASetStart", 30.0f, 40.0f, 20.0f, true}),
                         CaseName());

TEST_F(GlRendererTest, CopiesOfOneMeshTakeOneDrawCallWhateverTheirMaterials) {
    const char* shaders[] = {"Lit", "Metal", "Striped", "Checker", "Track", "Unlit"};
    int placed = 0;
    for (int column = -3; column <= 3; ++column) {
        for (int row = -3; row <= 3; ++row) {
            const Color color(0.1f * static_cast<float>(column + 4), 0.5f, 0.1f * static_cast<float>(row + 4),
                              1.0f);
            AddMesh({2.0f * static_cast<float>(column), 2.0f * static_cast<float>(row), 30.0f}, Vec3::One,
                    shaders[placed++ % std::size(shaders)], color);
        }
    }
    DrawFrame();
    EXPECT_EQ(renderer->DrawCalls(), 2u) << "the background and the cubes";

    // Another mesh, and a mirrored placement (culled with the other winding), each a draw of its own.
    AddMesh({-6.0f, 6.0f, 30.0f}, Vec3::One, "Lit", Colors::Green, "Sphere");
    AddMesh({-6.0f, 8.0f, 30.0f}, Vec3::One, "Lit", Colors::Green, "Sphere");
    AddMesh({6.0f, 6.0f, 30.0f}, {-1.0f, 1.0f, 1.0f}, "Lit", Colors::Green);
    DrawFrame();
    EXPECT_EQ(renderer->DrawCalls(), 4u);
}

TEST_F(GlRendererTest, AFrameAfterTheObjectsWereLostAndMadeAgainLooksAsBefore) {
    AddMesh({-3.0f, 0.0f, 20.0f}, Vec3::One * 2.0f, "Lit", Colors::Green, "Sphere");
    AddMesh({0.0f, 0.0f, 20.0f}, Vec3::One * 2.0f, "Striped", Colors::Red);
    AddMesh({3.0f, 0.0f, 20.0f}, Vec3::One * 2.0f, "Transparent", Color(0.2f, 0.3f, 0.9f, 0.5f));
    const Picture before = DrawFrame();
    LoseEveryGlObject();
    renderer->RecreateGpuResources();
    ClearGlErrors();
    const Picture after = DrawFrame();
    ASSERT_TRUE(before.Loaded() && after.Loaded());
    EXPECT_LE(before.LargestDifference(after), 1.0f / 255.0f);
}

// Between two frames the screens draw with a program of their own: the next frame must not
// take the one left in use for the surfaces' own, though its first batch is drawn in the
// program its last batch was.
TEST_F(GlRendererTest, AFrameAfterAnotherProgramWasUsedLooksAsBefore) {
    AddMesh({0.0f, 0.0f, 20.0f}, Vec3::One * 3.0f, "Lit", Colors::Green);
    AddMesh({0.0f, 0.0f, 12.0f}, Vec3::One * 2.0f, "Transparent", Color(0.2f, 0.3f, 0.9f, 0.5f));
    const Picture before = DrawFrame();
    const Gl::Program other{{Gl::GradientVertexShader},
                            {Gl::BackgroundColorSource, Gl::GradientFragmentShader}};
    other.Use();
    const Picture after = DrawFrame();
    ASSERT_TRUE(before.Loaded() && after.Loaded());
    EXPECT_LE(before.LargestDifference(after), 1.0f / 255.0f);
}

class GlRendererModeTest : public GlRendererTest, public ::testing::WithParamInterface<std::string> {};

// A batch is drawn with a shader made for the modes of its copies: a copy looks the same in
// a batch of its mode alone as among copies of every other mode.
TEST_P(GlRendererModeTest, ACopyLooksTheSameAloneAsAmongOtherModes) {
    const std::string& shader = GetParam();
    const Vector3 centre{0.0f, 0.0f, 12.0f};
    // Turned, so that the lit modes show three faces in three shades.
    AddMesh(centre, Vec3::One * 2.0f, shader, {0.8f, 0.5f, 0.3f, 1.0f})
        .SetLocalRotation(Quaternion(glm::radians(Vector3(30.0f, 40.0f, 0.0f))));
    const Picture alone = DrawFrame();
    float x = -6.0f;
    for (const char* other : {"Lit", "Metal", "Striped", "Checker", "Track", "Unlit", "Shadow"}) {
        AddMesh({x, 5.0f, 20.0f}, Vec3::One, other, {0.3f, 0.6f, 0.9f, 1.0f});
        x += 2.0f;
    }
    const Picture among = DrawFrame();
    ASSERT_TRUE(alone.Loaded() && among.Loaded());
    const auto [centreX, centreRow] = SeenAt(centre);
    float largest = 0.0f;
    for (int row = centreRow - 12; row <= centreRow + 12; ++row) {
        for (int column = centreX - 12; column <= centreX + 12; ++column) {
            largest = std::max(largest, ColourDifference(alone.At(column, row), among.At(column, row)));
        }
    }
    EXPECT_LE(largest, exact);
}

INSTANTIATE_TEST_SUITE_P(Shaders, GlRendererModeTest,
                         ::testing::Values("Lit", "Striped", "Checker", "Track", "Unlit"),
                         [](const ::testing::TestParamInfo<std::string>& shader) { return shader.param; });

// What cannot show is not sent to the GPU: behind the camera, beside the view, or wholly past
// the fog's end. A copy partly in view still is.
TEST_F(GlRendererTest, CopiesOutOfViewOrPastTheFogAreLeftOut) {
    renderer->SetFogRange(50.0f, 100.0f);
    AddMesh({0.0f, 0.0f, -10.0f}, Vec3::One, "Lit", Colors::Red);           // behind
    AddMesh({200.0f, 0.0f, 30.0f}, Vec3::One, "Lit", Colors::Red);          // far to the right
    AddMesh({0.0f, 0.0f, 130.0f}, Vec3::One * 4.0f, "Lit", Colors::Red);    // past the fog
    AddMesh({0.0f, 0.0f, -10.0f}, Vec3::One, "Lit", Colors::Red, "Sphere"); // behind, another mesh
    DrawFrame();
    EXPECT_EQ(renderer->DrawCalls(), 1u) << "only the background";

    // Straddling the view's left edge, and reaching back from past the fog to inside it.
    const float edge = camera->ScreenToWorldPoint({0.0f, surfaceHeight * 0.5f, 30.0f}, surface).x;
    AddMesh({edge - 0.4f, 0.0f, 30.0f}, Vec3::One, "Lit", Colors::Green, "Sphere");
    AddMesh({0.0f, 0.0f, 104.0f}, Vec3::One * 10.0f, "Lit", Colors::Green, "Cylinder");
    DrawFrame();
    EXPECT_EQ(renderer->DrawCalls(), 3u);
}

TEST_F(GlRendererTest, EachCopyShowsItsOwnPlacementAndColour) {
    // Two batches, so the second reads its copies from the middle of the frame's instances.
    const Vector3 places[] = {
        {-4.0f, 3.0f, 25.0f}, {4.0f, -3.0f, 25.0f}, {-4.0f, -3.0f, 25.0f}, {4.0f, 3.0f, 25.0f}};
    const Color colors[] = {Colors::Red, Colors::Green, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f}};
    const char* meshes[] = {"Cube", "Cube", "Sphere", "Sphere"};
    for (size_t i = 0; i < std::size(places); ++i) {
        AddMesh(places[i], Vec3::One * 2.0f, "Unlit", colors[i], meshes[i]);
    }
    // Flattened to nothing, square to the view: not drawn at all.
    const Vector3 flattened{0.0f, 0.0f, 25.0f};
    AddMesh(flattened, {2.0f, 2.0f, 0.0f}, "Unlit", Colors::Red);
    const Picture picture = DrawFrame();
    ASSERT_TRUE(picture.Loaded());
    for (size_t i = 0; i < std::size(places); ++i) {
        const auto [x, row] = SeenAt(places[i]);
        EXPECT_LE(ColourDifference(picture.At(x, row), Vector3(colors[i])), exact) << meshes[i] << " " << i;
    }
    const auto [x, row] = SeenAt(flattened);
    EXPECT_LE(ColourDifference(picture.At(x, row), BackgroundAt(row)), exact);
}

TEST_F(GlRendererTest, MirroredPlacementShowsTheSameFrontFaces) {
    GameObject& cube = AddMesh({1.0f, 1.0f, 8.0f}, Vec3::One * 3.0f, "Lit", {0.8f, 0.4f, 0.2f, 1.0f});
    const Picture plain = DrawFrame();
    // A cube mirrored across its own centre looks the same; culled by the wrong winding it
    // would show its inside instead.
    cube.SetLocalScale({-3.0f, 3.0f, 3.0f});
    const Picture mirrored = DrawFrame();
    ASSERT_TRUE(plain.Loaded() && mirrored.Loaded());
    EXPECT_LE(mirrored.LargestDifference(plain), blended);
}

TEST_F(GlRendererTest, TransparentSurfacesBlendFarToNear) {
    constexpr float alpha = 0.5f;
    const Color nearColor{0.0f, 0.0f, 1.0f, alpha};
    const Color farColor{1.0f, 0.0f, 0.0f, alpha};
    // Added near first, so the order drawn must come from the distances.
    AddMesh({0.0f, 0.0f, 10.0f}, Vec3::One * 2.0f, "Unlit", nearColor);
    AddMesh({0.0f, 0.0f, 20.0f}, Vec3::One * 8.0f, "Unlit", farColor);
    const Picture picture = DrawFrame();
    ASSERT_TRUE(picture.Loaded());
    const auto [x, row] = SeenAt({0.0f, 0.0f, 10.0f});
    const Vector3 overBackground = glm::mix(BackgroundAt(row), Vector3(farColor), alpha);
    EXPECT_LE(ColourDifference(picture.At(x, row), glm::mix(overBackground, Vector3(nearColor), alpha)),
              blended);
}

TEST_F(GlRendererTest, ParticlesShowInTheirColourWithTheirTrails) {
    ParticleSettings still;
    still.count = 12;
    still.lifetime = 100.0f;
    still.speed = {0.0f, 0.0f};
    still.size = {1.0f, 1.0f};
    still.mesh = "Sphere";
    const Vector3 burstOrigin{-3.0f, 2.0f, 15.0f};
    ParticleSystem& burst = AddEffect(burstOrigin, still);
    // One particle flying to the right, with a trail of a second's travel behind it.
    ParticleSettings flying = still;
    flying.count = 1;
    flying.speed = {4.0f, 4.0f};
    flying.direction = Vec3::Right;
    flying.spread = 0.0f;
    flying.trailTime = 1.0f;
    const Vector3 streakOrigin{2.0f, -2.0f, 15.0f};
    ParticleSystem& streak = AddEffect(streakOrigin, flying);
    // The trail's colours multiply to green.
    streak.SetTrailColorOverLifetime({0.0f, 1.0f, 1.0f, 1.0f});
    streak.SetTrailColorOverTrail({1.0f, 1.0f, 0.0f, 1.0f});
    burst.Play();
    streak.Play();
    ASSERT_EQ(burst.Particles().size(), 12u);

    const Picture picture = DrawFrame();
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(renderer->DrawCalls(), 3u) << "the background, the particles of both and the trail";
    // Lit red where the particles are.
    const auto [x, row] = SeenAt(burstOrigin);
    const Vector3 particle = picture.At(x, row);
    EXPECT_GT(particle.r, 0.5f);
    EXPECT_LT(std::max(particle.g, particle.b), 0.2f);
    // Behind the flying one, where it came from, the unlit trail over the background.
    const auto [trailX, trailRow] = SeenAt(streakOrigin - Vector3(2.0f, 0.0f, 0.0f));
    const Vector3 expected = glm::mix(BackgroundAt(trailRow), Vector3(0.0f, 1.0f, 0.0f), 0.55f);
    EXPECT_LE(ColourDifference(picture.At(trailX, trailRow), expected), blended);

    // Switched-off systems draw nothing.
    burst.SetEnabled(false);
    streak.SetEnabled(false);
    const Picture without = DrawFrame();
    ASSERT_TRUE(without.Loaded());
    EXPECT_LE(ColourDifference(without.At(x, row), BackgroundAt(row)), exact);
    EXPECT_EQ(renderer->DrawCalls(), 1u);
}

} // namespace
} // namespace Engine::Testing
