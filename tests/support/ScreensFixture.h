#pragma once

#include "tests/support/FakeRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiTree.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/ScreenTemplates.h"
#include "game/screens/ViewManager.h"
#include "game/screens/ViewType.h"
#include "game/services/LevelToPlay.h"
#include "game/services/ShareService.h"
#include "game/services/SoundService.h"
#include "tests/support/EngineTest.h"
#include "tests/support/IngameTempDir.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Testing {

// The elements of a screen as the game's own layout (content/screens.json) has them.
Engine::UiTree ScreenTree(ViewType screen);

// Gives a screen template's root a canvas showing the screen's tree.
void AddScreenCanvas(Engine::GameObject& root, ViewType screen);

// Sound that writes what it is asked into a log: "play <clip>" (with " (muted)" while sound
// is off), "toggle sound", "toggle music". Both switches start on.
class FakeSound final : public Engine::Behaviour<FakeSound>, public SoundService {
public:
    explicit FakeSound(std::vector<std::string>& log);

    void PlaySound(const AudioClipRef& clip) override;
    void PlayMusic(const AudioClipRef&, float) override {}
    void StopMusic(float) override {}
    void PauseMusic(float) override {}
    void ResumeMusic(float) override {}
    void ToggleSound() override;
    void ToggleMusic() override;
    bool IsSoundOff() const override { return soundOff; }
    bool IsMusicOff() const override { return musicOff; }

    bool soundOff = false;
    bool musicOff = false;

protected:
    const Clips& EffectClips() const override { return clips; }

private:
    std::vector<std::string>* calls;
    Clips clips;
};

// Sharing that writes "share screenshot" into the log; the store page is StoreUrl.
class FakeShare final : public Engine::Behaviour<FakeShare>, public ShareService {
public:
    static constexpr std::string_view StoreUrl = "https://store.example/velmora";

    explicit FakeShare(std::vector<std::string>& log) : calls(&log) {}

    void CreateScreenshot() override {}
    void ShareScreenshot() override { calls->push_back("share screenshot"); }
    const std::string& AppUrl() const override { return url; }

private:
    std::vector<std::string>* calls;
    std::string url{StoreUrl};
};

// Writes every address it is asked to open.
class RecordingUrlOpener final : public Engine::UrlOpener {
public:
    bool Open(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The app with the game's own six screens (content/screens.json), fake sound
// and sharing, the stored settings in a fresh folder, a store page opener and the event log
// captured. Three scenes are registered: "Home" and "Ingame" bring only the app-wide objects,
// "Loading" also the LoadingManager.
class ScreensTest : public Engine::Testing::FrameTest {
protected:
    ScreensTest();
    ~ScreensTest() override;

    // Loads the scene at once (outside a frame).
    void Load(const std::string& scene);
    const std::string& ActiveScene() { return runtime.Scenes().Active().Name(); }
    ViewManager& Views() const;
    FakeSound& Sound() const;
    // A press on a button of the screen that names handler, as the screen's buttons reach it.
    void Click(BaseViewController& screen, std::string_view handler);
    // The screen's element of that name.
    static Engine::UiNode& Element(BaseViewController& screen, std::string_view name);
    static const std::string& Text(BaseViewController& screen, std::string_view name);

    std::vector<nlohmann::json> Events(std::string_view name = {}) const;

    IngameTempDir dataDir;
    Engine::PreferenceStore prefs;
    Engine::BackendSlot<Engine::Preferences>::Scope prefsInstalled = Engine::PlayerPrefs::Use(prefs);
    std::vector<std::string> serviceCalls;
    RecordingUrlOpener opener;
    Engine::BackendSlot<Engine::UrlOpener>::Scope openerInstalled = Engine::UrlOpener::Use(opener);
    std::ostringstream events;
    // What the screen switcher of a scene loaded next chooses the level by.
    LevelRule levelRule;

private:
    void AddAppObjects(Engine::Scene& scene);

    ScreenTemplates screenTemplates;
};

} // namespace Velmora::Testing
