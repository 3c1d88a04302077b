// The desktop's banner over the shipped screens: while it shows, no button of any screen lies
// under its strip, whatever the window's shape; once it is gone the screens have the whole
// window again.
#include "game/screens/AdCoverView.h"

#include "engine/ads/AdCover.h"
#include "engine/ads/SimulatedAdService.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayoutFile.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace Velmora::Testing {
namespace {

using Engine::Testing::CaseName;
using ::testing::Contains;

const std::filesystem::path shipped = std::filesystem::path(VELMORA_CONTENT_DIR) / "screens.json";

struct WindowCase {
    const char* name;
    Engine::Vector2 size;
};

// Every shipped screen on a canvas of its own with all of its elements shown at once (the
// places they take when shown), under the ad cover's canvas with a simulated ad service.
class BannerOverScreens : public Engine::Testing::FrameTest,
                          public ::testing::WithParamInterface<WindowCase> {
protected:
    BannerOverScreens() {
        runtime.AddSystem(device);
        runtime.AddSystem(ui);
        runtime.AddSystem(service);
        for (const auto& [name, tree] : Engine::LoadUiLayoutFile(shipped).screens) {
            Engine::Canvas& canvas = runtime.CreateObject(name).AddComponent<Engine::Canvas>();
            canvas.Screen().Tree() = tree;
            for (Engine::UiId id = 0; id < tree.Size(); ++id) {
                canvas.Screen().Tree()[id].visible = true;
            }
            screens.push_back(&canvas);
        }
        Engine::GameObject& ads = runtime.CreateObject("AdCoverView");
        ads.AddComponent<AdCoverView>(AdNetworks{&cover, &service, nullptr});
        adCanvas = ads.GetComponent<Engine::Canvas>();
    }
    ~BannerOverScreens() override {
        runtime.RemoveSystem(service);
        runtime.RemoveSystem(ui);
        runtime.RemoveSystem(device);
    }

    Engine::Rect2 Placed(const Engine::Canvas& canvas, Engine::UiId id) const {
        return canvas.Screen().Layout()[id].placement.ScreenRect();
    }

    // The buttons of every screen that lie (partly) in rect, by screen and name.
    std::vector<std::string> ButtonsIn(const Engine::Rect2& rect) const {
        std::vector<std::string> found;
        for (const Engine::Canvas* canvas : screens) {
            const Engine::UiTree& tree = canvas->Screen().Tree();
            for (Engine::UiId id = 0; id < tree.Size(); ++id) {
                const Engine::Rect2 seen =
                    Placed(*canvas, id).Intersect(canvas->Screen().Layout()[id].clip).Intersect(rect);
                if (std::holds_alternative<Engine::UiButton>(tree[id].behaviour) && seen.Width() > 0.0f &&
                    seen.Height() > 0.0f) {
                    found.push_back(canvas->Object().Name() + " " + tree[id].name);
                }
            }
        }
        return found;
    }

    Engine::ScriptedPointer device{runtime.GetClock(), GetParam().size};
    Engine::UiSystem ui{device};
    Engine::BackendSlot<Engine::UiSystem>::Scope uiInstalled = Engine::UiSystem::Use(ui);
    Engine::AdCover cover{runtime.GetClock()};
    Engine::SimulatedAdService service{runtime.GetClock(), cover, {"banner", "inter", "video"}, {}};
    std::vector<Engine::Canvas*> screens;
    Engine::Canvas* adCanvas = nullptr;
};

TEST_P(BannerOverScreens, NoButtonLiesUnderTheBannerWhileItShows) {
    const Engine::UiId banner = adCanvas->Screen().Tree().Find("adBanner");
    const Engine::UiTree& adTree = adCanvas->Screen().Tree();
    ASSERT_NE(banner, Engine::NoUiNode);
    service.LoadBanner("banner");
    Step(60);
    service.ShowBanner("banner");
    Step(2);
    ASSERT_TRUE(adTree[banner].visible);
    const Engine::Rect2 strip = Placed(*adCanvas, banner);
    ASSERT_GT(strip.Height(), 0.0f);
    EXPECT_EQ(strip.Width(), GetParam().size.x) << "along the whole bottom edge";
    EXPECT_EQ(ButtonsIn(strip), std::vector<std::string>{});

    // Gone, it leaves the screens the whole window: the title's share button is back under
    // where the banner was.
    service.HideBanner(true);
    Step(2);
    EXPECT_FALSE(adTree[banner].visible);
    EXPECT_THAT(ButtonsIn(strip), Contains("HomeView shareButton"));
}

INSTANTIATE_TEST_SUITE_P(Windows, BannerOverScreens,
                         ::testing::Values(WindowCase{"Phone540x960", {540, 960}},
                                           WindowCase{"Reference1080x1920", {1080, 1920}},
                                           WindowCase{"TallPhone1080x2400", {1080, 2400}},
                                           WindowCase{"Landscape1920x1080", {1920, 1080}},
                                           WindowCase{"Tablet1024x768", {1024, 768}}),
                         CaseName{});

} // namespace
} // namespace Velmora::Testing
