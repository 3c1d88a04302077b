/*
 * Builds a whole headless GameWiring and checks that it installs its backends globally and that
 * they are gone afterwards. MakeSetup supplies the backends of TestHostBackends and the hooks for
 * stored settings; ExpectEveryBackendGone then looks at the global access points one by one. It is
 * used after a normal life of the wiring and after a constructor that throws.
 */
#include "game/host/GameWiring.h"

#include "engine/core/EventLog.h"
#include "engine/input/Input.h"
#include "game/scenes/GameContent.h"
#include "tests/game/host/TestHost.h"
#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Velmora::Testing {
namespace {

using ::testing::HasSubstr;

// A headless wiring over the shipped content, with the event-logging backends of headless runs.
class GameWiringTest : public ::testing::Test {
protected:
    // The content is loaded once and shared by the tests of the suite, which hand it to the wiring
    // as const.
    static void SetUpTestSuite() { content = GameContent::Load(VELMORA_CONTENT_DIR); }
    static void TearDownTestSuite() { content.reset(); }

    // The setup refers to content, host and this fixture, so a wiring made from it must not
    // outlive the test. The preset writes a 0, and savedSets counts only the sets reported as
    // saved.
    HostSetup MakeSetup() {
        HostSetup setup = host.Setup(*content, dataDir.Path(), true);
        setup.presetPrefs = [] {
            Engine::PlayerPrefs::SetInt("VELMORA_SOUND", 0);
        };
        setup.afterPrefSet = [this](bool saved) {
            savedSets += saved ? 1 : 0;
        };
        return setup;
    }

    // No backend of the wiring's is left installed and the log has ended.
    void ExpectEveryBackendGone() const {
        EXPECT_EQ(Engine::Audio::Current().Name(), "none");
        EXPECT_EQ(Engine::Input::ScreenSize(), Engine::Input::DefaultScreenSize);
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey("VELMORA_SOUND"));
        EXPECT_FALSE(Engine::UrlOpener::Current().Open("https://example.com"));
        EXPECT_TRUE(Engine::UiSystem::Current().Canvases().empty());
        EXPECT_FALSE(Engine::EventLog::Enabled());
        // The motor belongs to the fixture and outlives the wiring, so its address can still be
        // compared here.
        EXPECT_NE(&Engine::Vibration::Current(), &host.motor);
    }

    static inline std::unique_ptr<GameContent> content;
    const IngameTempDir dataDir;
    TestHostBackends host;
    int savedSets = 0;
};

TEST_F(GameWiringTest, InstallsTheBackendsLogsThePresetsAndTakesAllBackWhenItGoes) {
    {
        GameWiring game(MakeSetup());
        EXPECT_EQ(Engine::Audio::Current().Name(), "silent");
        // The fallback is 1, so reading 0 proves that a stored value was found.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("VELMORA_SOUND", 1), 0) << "the presets are stored";
        EXPECT_EQ(savedSets, 1);
        EXPECT_THAT(host.events.str(), HasSubstr(R"("event":"pref_set","key":"VELMORA_SOUND")"));
        EXPECT_EQ(&Engine::Input::Current(), &Engine::UiSystem::Current()) << "the screens read first";
        EXPECT_EQ(&Engine::Vibration::Current(), &host.motor);

        game.Runtime().Scenes().LoadScene("Home");
        game.Runtime().Step(1.0f / 60.0f);
        EXPECT_FALSE(Engine::UiSystem::Current().Canvases().empty()) << "the screens joined the UI";
        EXPECT_THAT(host.events.str(), HasSubstr(R"("event":"scene_loaded","name":"Home")"));
    }
    const std::string logged = host.events.str();
    ExpectEveryBackendGone();
    EXPECT_EQ(host.events.str(), logged) << "taking the game apart logs nothing";
}

// A host's failure half-way (a pointer script it cannot read) takes back what was made so far.
TEST_F(GameWiringTest, AWiringThatFailsHalfWayLeavesNothingInstalled) {
    HostSetup setup = MakeSetup();
    // The return type is spelled out because the body only throws: it would otherwise be deduced
    // as void and not fit a hook that returns a pointer.
    setup.makePointer = [](Engine::Runtime&, SimulatedAds&) -> std::unique_ptr<Engine::InputBackend> {
        EXPECT_EQ(Engine::Audio::Current().Name(), "silent") << "made after the audio device";
        throw std::runtime_error("no pointer");
    };
    // The exception leaves the constructor, so no finished game exists whose end of scope could
    // clean up. What was installed before makePointer ran, the audio device among it, has to be
    // taken back on the way out.
    EXPECT_THROW(GameWiring game(std::move(setup)), std::runtime_error);
    ExpectEveryBackendGone();
}

} // namespace
} // namespace Velmora::Testing
