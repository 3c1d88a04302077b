// The store page address from the deployment's settings to the opener: the scene hands it to
// the share service, and the rate buttons' OpenStorePage opens it.
#include "game/services/StorePage.h"

#include "engine/platform/EventUrlOpener.h"
#include "game/scenes/Scenes.h"
#include "tests/support/ShippedGame.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Testing {
namespace {

class StorePageTest : public ShippedGameTest {
protected:
    void StartWithStoreUrl(const std::string& storeUrl) {
        SceneOptions options{.testingLevel = 1};
        options.deployment.share.storeUrl = storeUrl;
        RegisterScenes(runtime.Scenes(), Content(), options);
        runtime.Scenes().LoadScene("Ingame");
        runtime.Step(FrameSeconds);
    }

    Engine::EventUrlOpener opener;
    Engine::BackendSlot<Engine::UrlOpener>::Scope openerInstalled = Engine::UrlOpener::Use(opener);
};

TEST_F(StorePageTest, TheDeploymentsStoreUrlIsWhatTheRateButtonsOpen) {
    StartWithStoreUrl("https://store.example.com/velmora");
    OpenStorePage();
    const std::vector<nlohmann::json> opened = Events("open_url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], "https://store.example.com/velmora");
}

TEST_F(StorePageTest, WithoutAStoreUrlNothingIsOpened) {
    StartWithStoreUrl("");
    testing::internal::CaptureStderr();
    OpenStorePage();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(Events("open_url").empty());
}

} // namespace
} // namespace Velmora::Testing
