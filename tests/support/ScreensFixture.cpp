/*
 * Runs the shipped screens in a small app made of fakes. The constructor registers scenes whose
 * builders call AddAppObjects, and Load brings one of them up; until then Views throws. Tests then
 * press buttons by handler name and read elements by their names, while the fakes write to
 * serviceCalls and the event log to events.
 */
#include "tests/support/ScreensFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/EventLog.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/ScreenContent.h"
#include "game/screens/LoadingManager.h"
#include "game/services/ServicesManager.h"
#include "tests/support/IngameFixture.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace Velmora::Testing {
namespace {

// The game's own screens, loaded once for the whole test run.
const ScreenContent& ShippedScreens() {
    // Being static, the content outlives each fixture that holds templates taken from it.
    static const ScreenContent screens =
        LoadScreenContent(std::filesystem::path(VELMORA_CONTENT_DIR) / "screens.json");
    return screens;
}

} // namespace

Engine::UiTree ScreenTree(ViewType screen) {
    const ScreenTemplates shipped = ShippedScreens().Templates();
    const Engine::Template* made = nullptr;
    switch (screen) {
    case ViewType::HOME_VIEW:
        made = shipped.homeViewControllerTemplate;
        break;
    case ViewType::LEADERBOARD_VIEW:
        made = shipped.leaderboardViewControllerTemplate;
        break;
    case ViewType::LOADING_VIEW:
        made = shipped.loadingViewControllerTemplate;
        break;
    case ViewType::INGAME_VIEW:
        made = shipped.ingameViewControllerTemplate;
        break;
    case ViewType::REVIVE_VIEW:
        made = shipped.reviveViewControllerTemplate;
        break;
    case ViewType::ENDGAME_VIEW:
        made = shipped.endGameViewControllerTemplate;
        break;
    }
    // The tree is returned by value, so a caller can alter its own without touching the shipped
    // template.
    return made->Root().GetComponent<Engine::Canvas>()->Screen().Tree();
}

void AddScreenCanvas(Engine::GameObject& root, ViewType screen) {
    root.AddComponent<Engine::Canvas>().Screen().Tree() = ScreenTree(screen);
}

// Only the address of the log is kept, so the log must outlive this component. The button clip
// gets a name here so that PlaySound can write "play button".
FakeSound::FakeSound(std::vector<std::string>& log) : calls(&log) {
    clips.button = std::make_shared<Engine::AudioClip>("button");
}

void FakeSound::PlaySound(const AudioClipRef& clip) {
    // A muted sound is still written down, as "play button (muted)", so a test can tell a silent
    // request from none at all. An empty clip gives "play nothing".
    calls->push_back("play " + (clip ? clip->Name() : std::string("nothing")) + (soundOff ? " (muted)" : ""));
}

void FakeSound::ToggleSound() {
    soundOff = !soundOff;
    calls->push_back("toggle sound");
}

void FakeSound::ToggleMusic() {
    musicOff = !musicOff;
    calls->push_back("toggle music");
}

ScreensTest::ScreensTest()
    : prefs(dataDir.Path() / "settings.json"), screenTemplates(ShippedScreens().Templates()) {
    // The event log works with the addresses of this fixture's stream and its runtime's clock, so
    // the destructor must clear the sink before either is gone.
    Engine::EventLog::SetSink(&events, &runtime.GetClock());
    for (const char* name : {"Home", "Ingame"}) {
        // The builder captures this and reads levelRule and screenTemplates when it runs, not when
        // it is registered, so a test can still set levelRule before Load.
        runtime.Scenes().Register(name, [this](Engine::Scene& scene) { AddAppObjects(scene); });
    }
    runtime.Scenes().Register("Loading", [this](Engine::Scene& scene) {
        AddAppObjects(scene);
        scene.CreateObject("LoadingManager").AddComponent<LoadingManager>();
    });
}

ScreensTest::~ScreensTest() {
    Engine::EventLog::SetSink(nullptr, nullptr);
}

void ScreensTest::AddAppObjects(Engine::Scene& scene) {
    Engine::GameObject& services = scene.CreateObject("ServicesManager");
    auto& sound = services.CreateChild("SoundManager").AddComponent<FakeSound>(serviceCalls);
    auto& share = services.CreateChild("ShareManager").AddComponent<FakeShare>(serviceCalls);
    // The fakes live on child objects and are handed over as references. The ad and leaderboard
    // references stay empty: this app has neither service.
    services.AddComponent<ServicesManager>(ServiceRef<AdService>{}, Engine::Ref<FakeSound>(sound),
                                           Engine::Ref<FakeShare>(share), ServiceRef<LeaderboardService>{});
    Engine::GameObject& views = scene.CreateObject("ViewManager");
    views.CreateChild("Canvas");
    views.AddComponent<ViewManager>(screenTemplates, levelRule);
}

void ScreensTest::Load(const std::string& scene) {
    runtime.Scenes().LoadScene(scene);
}

ViewManager& ScreensTest::Views() const {
    ViewManager* views = ViewManager::Instance();
    if (views == nullptr) {
        throw std::logic_error("no scene with the screens has been loaded");
    }
    return *views;
}

FakeSound& ScreensTest::Sound() const {
    // The downcast holds because AddAppObjects gives ServicesManager a FakeSound as its sound
    // service.
    return static_cast<FakeSound&>(ServicesManager::Sound());
}

void ScreensTest::Click(BaseViewController& screen, std::string_view handler) {
    Engine::UiHandlers& handlers = screen.Object().GetComponent<Engine::Canvas>()->Screen().Handlers();
    // The handler is looked up by name and called directly, with no pointer input simulated. A
    // negative index means the name is unknown, and throwing then keeps a misspelt name from
    // passing as a press without effect.
    const int32_t index = handlers.Find(handler);
    if (index < 0) {
        throw std::logic_error("the screen has no handler " + std::string(handler));
    }
    handlers.Call(index);
}

Engine::UiNode& ScreensTest::Element(BaseViewController& screen, std::string_view name) {
    Engine::UiTree& tree = screen.Object().GetComponent<Engine::Canvas>()->Screen().Tree();
    const Engine::UiId id = tree.Find(name);
    if (id == Engine::NoUiNode) {
        throw std::logic_error("the screen has no element " + std::string(name));
    }
    // This refers to the node in the live tree, so writing through it changes the screen itself.
    return tree[id];
}

const std::string& ScreensTest::Text(BaseViewController& screen, std::string_view name) {
    // value() throws std::bad_optional_access when the element exists but carries no label.
    return Element(screen, name).label.value().text;
}

std::vector<nlohmann::json> ScreensTest::Events(std::string_view name) const {
    // The whole captured stream is parsed at each call and nothing is consumed, so events returned
    // before come back again.
    return ParseEvents(events.str(), name);
}

} // namespace Velmora::Testing
