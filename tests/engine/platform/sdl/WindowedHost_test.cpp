// The windowed host in an offscreen window: how many frames it runs, what the pointer is told
// about the surface and the screenshot of the last frame. Skipped where no context can be had.
#include "engine/platform/sdl/WindowedHost.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/services/ShareManager.h"
#include "tests/engine/platform/sdl/WindowTest.h"
#include "tests/engine/ui/UiTestTree.h"
#include "tests/support/IngameTempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace Engine {
namespace {

class WindowedHostTest : public Testing::WindowTest {
protected:
    void SetUp() override { host = OpenOrSkip<WindowedHost>(runtime); }

    Runtime runtime;
    std::unique_ptr<WindowedHost> host;
};

TEST_F(WindowedHostTest, RunsTheFrameLimitAndTellsThePointerTheSurfaceSize) {
    SdlPointer pointer(Vector2{1.0f, 1.0f});
    EXPECT_TRUE(host->Run(&pointer, 3, std::nullopt));
    EXPECT_EQ(runtime.GetClock().FrameCount(), 3);
    const Vector2 surface = host->Window().DrawableSize();
    EXPECT_GT(surface.x, 1.0f);
    EXPECT_EQ(pointer.ScreenSize().x, surface.x);
    EXPECT_EQ(pointer.ScreenSize().y, surface.y);
}

TEST_F(WindowedHostTest, WritesTheLastFrameAsAScreenshot) {
    const Velmora::Testing::IngameTempDir folder;
    const std::filesystem::path picture = folder.Path() / "last.png";
    EXPECT_TRUE(host->Run(nullptr, 2, picture));
    EXPECT_GT(std::filesystem::file_size(picture), 0u);
}

// A screen over the frame: one veil across the whole window.
class VeiledScreen {
public:
    static constexpr Color veil{0.8f, 0.2f, 0.6f, 1.0f};

    explicit VeiledScreen(Runtime& gameRuntime)
        : runtime(gameRuntime), ui(pointer), installed(UiSystem::Use(ui)) {
        runtime.AddSystem(pointer);
        runtime.AddSystem(ui);
        Canvas& canvas = runtime.CreateObject("Screen").AddComponent<Canvas>();
        UiNode panel;
        panel.rect = Testing::Stretched();
        panel.image = UiImage{ImageShape::Solid, veil};
        canvas.Screen().Tree().Add(UiRoot, panel);
    }
    ~VeiledScreen() {
        runtime.RemoveSystem(ui);
        runtime.RemoveSystem(pointer);
    }
    VeiledScreen(const VeiledScreen&) = delete;
    VeiledScreen& operator=(const VeiledScreen&) = delete;

    SdlPointer& Pointer() { return pointer; }

private:
    Runtime& runtime;
    SdlPointer pointer;
    UiSystem ui;
    BackendSlot<UiSystem>::Scope installed;
};

// A decoded PNG's RGB bytes, empty when there is none.
std::vector<unsigned char> RgbOf(const std::filesystem::path& file, int& width, int& height) {
    unsigned char* rgb = stbi_load(file.string().c_str(), &width, &height, nullptr, 3);
    if (rgb == nullptr) {
        return {};
    }
    std::vector<unsigned char> bytes(rgb, rgb + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    stbi_image_free(rgb);
    return bytes;
}

TEST_F(WindowedHostTest, TheScreenshotShowsTheScreensOverTheFrame) {
    VeiledScreen screen(runtime);
    const Velmora::Testing::IngameTempDir folder;
    const std::filesystem::path picture = folder.Path() / "screens.png";
    EXPECT_TRUE(host->Run(&screen.Pointer(), 2, picture));
    EXPECT_EQ(host->Screens().Pass().DrawCalls(), 1u);
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> rgb = RgbOf(picture, width, height);
    ASSERT_FALSE(rgb.empty());
    const size_t middle = (static_cast<size_t>(height / 2) * width + static_cast<size_t>(width / 2)) * 3;
    EXPECT_EQ(Vector3(rgb[middle], rgb[middle + 1], rgb[middle + 2]),
              glm::round(Vector3(VeiledScreen::veil) * 255.0f));
}

// Ends the run in the frame it is told, as the player does, asking the share service for the
// screenshot from its Update.
class RunEnder final : public Behaviour<RunEnder> {
public:
    RunEnder(Velmora::ShareManager& shareManager, int64_t inFrame) : share(shareManager), frame(inFrame) {}

protected:
    void Update() override {
        if (Time().FrameCount() == frame) {
            share.Get()->CreateScreenshot();
        }
    }

private:
    Ref<Velmora::ShareManager> share;
    int64_t frame;
};

TEST_F(WindowedHostTest, TheSharedScreenshotIsTheFrameItWasTakenInWithItsScreens) {
    VeiledScreen screen(runtime);
    const Velmora::Testing::IngameTempDir folder;
    GameObject& services = runtime.CreateObject("ShareManager");
    auto& share = services.AddComponent<Velmora::ShareManager>("", folder.Path() / "cache");
    services.AddComponent<RunEnder>(share, 2);
    const std::filesystem::path lastFrame = folder.Path() / "last.png";
    ASSERT_TRUE(host->Run(&screen.Pointer(), 2, lastFrame));
    // The picture is written on a thread of its own; the service waits for it as it goes.
    const std::filesystem::path sharedFile = share.ScreenshotFilePath();
    runtime.DestroyImmediate(services);

    int width = 0;
    int height = 0;
    const std::vector<unsigned char> shared = RgbOf(sharedFile, width, height);
    ASSERT_FALSE(shared.empty()) << "no picture at " << sharedFile;
    const Vector2 surface = host->Window().DrawableSize();
    EXPECT_EQ(width, static_cast<int>(surface.x));
    EXPECT_EQ(height, static_cast<int>(surface.y));
    int lastWidth = 0;
    int lastHeight = 0;
    EXPECT_TRUE(shared == RgbOf(lastFrame, lastWidth, lastHeight)) << "not the frame the host drew last";
    EXPECT_EQ(Vector3(shared[0], shared[1], shared[2]), glm::round(Vector3(VeiledScreen::veil) * 255.0f));
}

TEST_F(WindowedHostTest, SaysSoWhenTheScreenshotCannotBeWritten) {
    const Velmora::Testing::IngameTempDir folder;
    EXPECT_FALSE(host->Run(nullptr, 1, folder.Path() / "missing" / "last.png"));
}

// One pump holds the press on a text field and the key typed right after it: text input has
// started with the press, before SDL made the key's text, so the key reaches the field.
TEST_F(WindowedHostTest, TextInputStartsWithThePressOnAFieldNotAFrameLater) {
    SdlPointer pointer;
    host->Window().SetPointer(&pointer);
    runtime.AddSystem(pointer);
    UiSystem ui(pointer);
    runtime.AddSystem(ui);
    std::optional<BackendSlot<UiSystem>::Scope> installed(UiSystem::Use(ui));
    ui.SetTyping(&host->Typing(), nullptr);
    Canvas& form = runtime.CreateObject("Form").AddComponent<Canvas>();
    const UiId field =
        form.Screen().Tree().Add(UiRoot, Testing::TextField("name", Testing::Stretched(), "", 10));
    host->DrawFrame(&pointer, 1.0f / 60.0f);
    EXPECT_FALSE(SDL_IsTextInputActive());

    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 20;
    event.button.y = 20;
    SDL_PushEvent(&event);
    EXPECT_TRUE(SDL_IsTextInputActive()) << "started as the press was made";
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    SDL_Event key{};
    key.type = SDL_TEXTINPUT;
    key.text.text[0] = 'A';
    SDL_PushEvent(&key);
    host->Window().PumpEvents();
    host->DrawFrame(&pointer, 1.0f / 60.0f);
    EXPECT_EQ(form.Screen().Tree()[field].label->text, "A");
    EXPECT_TRUE(SDL_IsTextInputActive());

    // With the field gone the frame's end stops it.
    form.Screen().Tree()[field].visible = false;
    host->DrawFrame(&pointer, 1.0f / 60.0f);
    EXPECT_FALSE(SDL_IsTextInputActive());
    installed.reset();
    runtime.RemoveSystem(ui);
    runtime.RemoveSystem(pointer);
    host->Window().SetPointer(nullptr);
}

// Minimised for 400 ms: no frame runs meanwhile, so the frame limit is reached only after the
// window is back, and the time away never reaches the game's clock.
TEST_F(WindowedHostTest, NoFrameRunsWhileTheWindowIsAwayAndGameTimeStandsStill) {
    const auto windowEvent = [](SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        SDL_PushEvent(&event);
    };
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    std::atomic<bool> restored = false;
    std::thread comesBack([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        restored = true;
        windowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    EXPECT_TRUE(host->Run(nullptr, 3, std::nullopt));
    EXPECT_TRUE(restored) << "the frames ran while the window was away";
    comesBack.join();
    EXPECT_EQ(runtime.GetClock().FrameCount(), 3);
    EXPECT_FALSE(runtime.ApplicationPaused());
    EXPECT_LT(runtime.GetClock().Time(), 0.3);
}

} // namespace
} // namespace Engine
