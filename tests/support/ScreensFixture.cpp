#include "tests/support/ScreensFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/EventLog.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/screens/LoadingManager.h"
#include "game/services/ServicesManager.h"
#include "tests/support/IngameFixture.h"

#include <stdexcept>
#include <utility>

namespace Velmora::Testing {
namespace {

// Adds the elements of a screen's tree under their parents.
class TreeMaker {
public:
    Engine::UiId Rect(std::string name, Engine::UiId parent = Engine::UiRoot) {
        Engine::UiNode node;
        node.name = std::move(name);
        node.rect.size = {200.0f, 100.0f};
        return tree.Add(parent, std::move(node));
    }
    Engine::UiId Label(std::string name, Engine::UiId parent = Engine::UiRoot) {
        const Engine::UiId id = Rect(std::move(name), parent);
        tree[id].label = Engine::UiLabel{};
        return id;
    }
    Engine::UiId Image(std::string name, Engine::UiId parent = Engine::UiRoot) {
        const Engine::UiId id = Rect(std::move(name), parent);
        tree[id].image = Engine::UiImage{};
        return id;
    }
    Engine::UiId Field(std::string name, Engine::UiId parent = Engine::UiRoot) {
        const Engine::UiId id = Label(std::move(name), parent);
        tree[id].behaviour = Engine::UiTextField{.maxCharacters = 16};
        return id;
    }
    Engine::UiId ScrollArea(std::string name, Engine::UiId parent = Engine::UiRoot) {
        const Engine::UiId id = Rect(std::move(name), parent);
        tree[id].behaviour = Engine::UiScrollArea{};
        return id;
    }
    Engine::UiId Button(std::string name, std::string handler, Engine::UiId parent = Engine::UiRoot) {
        const Engine::UiId id = Rect(std::move(name), parent);
        tree[id].behaviour = Engine::UiButton{std::move(handler)};
        return id;
    }

    Engine::UiTree tree;
};

Engine::UiTree HomeTree() {
    TreeMaker make;
    const Engine::UiId top = make.Rect("topPanelTrans");
    make.Rect("gameNameTrans", top);
    make.Label("currentLevelText", top);
    make.Button("shareButton", "OnClickShareButton", top);
    make.Button("leaderboardButton", "OnClickLeaderboardButton", top);
    const Engine::UiId bottom = make.Rect("bottomPanelTrans");
    make.Button("playButtonTrans", "OnClickPlayButton", bottom);
    make.Button("settingButton", "OnClickSettingButton", bottom);
    const Engine::UiId sound = make.Rect("soundButtonsTrans", bottom);
    make.Button("soundOnButtonTrans", "OnClickSoundButton", sound);
    make.Button("soundOffButtonTrans", "OnClickSoundButton", sound);
    const Engine::UiId music = make.Rect("musicButtonsTrans", bottom);
    make.Button("musicOnButtonTrans", "OnClickMusicButton", music);
    make.Button("musicOffButtonTrans", "OnClickMusicButton", music);
    make.Button("rateAppButtonTrans", "OnClickRateAppButton", bottom);
    make.Button("removeAdsButtonTrans", "OnClickRemoveAdsButton", bottom);
    return std::move(make.tree);
}

Engine::UiTree LeaderboardTree() {
    TreeMaker make;
    const Engine::UiId group = make.Rect("canvasGroup");
    make.Label("title", group);
    make.Rect("noLeaderboardPanelTrans", group);
    make.Rect("servicesUnavailablePanelTrans", group);
    const Engine::UiId name = make.Rect("setUsernamePanelTrans", group);
    make.Field("usernameInputField", name);
    make.Label("usernameErrorText", name);
    make.Button("confirmButton", "OnClickConfirmButton", name);
    const Engine::UiId board = make.Rect("leaderboardPanelTrans", group);
    make.Label("localUsernameText", board);
    make.Label("boardLoadingText", board);
    make.ScrollArea("contentTrans", board);
    const Engine::UiId row = make.Rect("leaderboardItemControllerTemplate", board);
    make.Label("usernameText", row);
    make.Label("levelText", row);
    make.Button("closeButton", "OnClickCloseButton", group);
    return std::move(make.tree);
}

Engine::UiTree LoadingTree() {
    TreeMaker make;
    make.Label("loadingPercentText");
    make.Image("loadingSliderImage");
    return std::move(make.tree);
}

Engine::UiTree EndGameTree() {
    TreeMaker make;
    const Engine::UiId group = make.Rect("mainCanvasGroup");
    const Engine::UiId top = make.Rect("topPanelTrans", group);
    make.Rect("levelCompletedImageTrans", top);
    make.Rect("levelFailedImageTrans", top);
    make.Label("currentLevelText", top);
    const Engine::UiId main = make.Rect("mainButtonsPanelTrans", group);
    make.Button("nextLevelButtonTrans", "OnClickPlayButton", main);
    make.Button("replayLevelButtonTrans", "OnClickPlayButton", main);
    const Engine::UiId bottom = make.Rect("bottonPanelTrans", group);
    make.Button("homeButton", "OnClickHomeButton", bottom);
    make.Button("shareButton", "OnClickShareButton", bottom);
    make.Button("rateButton", "OnClickRateAppButton", bottom);
    return std::move(make.tree);
}

template <class Screen>
std::unique_ptr<Engine::Template> MakeTemplate(std::string name, ViewType type) {
    auto screen = std::make_unique<Engine::Template>(std::move(name));
    AddScreenCanvas(screen->Root(), type);
    screen->Root().AddComponent<Screen>();
    return screen;
}

} // namespace

Engine::UiTree ScreenTree(ViewType screen) {
    switch (screen) {
    case ViewType::HOME_VIEW:
        return HomeTree();
    case ViewType::LEADERBOARD_VIEW:
        return LeaderboardTree();
    case ViewType::LOADING_VIEW:
        return LoadingTree();
    case ViewType::ENDGAME_VIEW:
        return EndGameTree();
    case ViewType::INGAME_VIEW:
    case ViewType::REVIVE_VIEW:
        break;
    }
    return {};
}

void AddScreenCanvas(Engine::GameObject& root, ViewType screen) {
    root.AddComponent<Engine::Canvas>().Screen().Tree() = ScreenTree(screen);
}

FakeSound::FakeSound(std::vector<std::string>& log) : calls(&log) {
    clips.button = std::make_shared<Engine::AudioClip>("button");
}

void FakeSound::PlaySound(const AudioClipRef& clip) {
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

ScreensTest::ScreensTest() : prefs(dataDir.Path() / "settings.json") {
    Engine::EventLog::SetSink(&events, &runtime.GetClock());
    templates.push_back(MakeTemplate<HomeViewController>("HomeView", ViewType::HOME_VIEW));
    templates.push_back(
        MakeTemplate<LeaderboardViewController>("LeaderboardView", ViewType::LEADERBOARD_VIEW));
    templates.push_back(MakeTemplate<LoadingViewController>("LoadingView", ViewType::LOADING_VIEW));
    templates.push_back(MakeTemplate<IngameViewController>("IngameView", ViewType::INGAME_VIEW));
    templates.push_back(MakeTemplate<ReviveViewController>("ReviveView", ViewType::REVIVE_VIEW));
    templates.push_back(MakeTemplate<EndGameViewController>("EndGameView", ViewType::ENDGAME_VIEW));
    screenTemplates = {templates[0].get(), templates[1].get(), templates[2].get(),
                       templates[3].get(), templates[4].get(), templates[5].get()};
    for (const char* name : {"Home", "Ingame"}) {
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
    return static_cast<FakeSound&>(ServicesManager::Sound());
}

void ScreensTest::Click(BaseViewController& screen, std::string_view handler) {
    Engine::UiHandlers& handlers = screen.Object().GetComponent<Engine::Canvas>()->Screen().Handlers();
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
    return tree[id];
}

const std::string& ScreensTest::Text(BaseViewController& screen, std::string_view name) {
    return Element(screen, name).label.value().text;
}

std::vector<nlohmann::json> ScreensTest::Events(std::string_view name) const {
    return ParseEvents(events.str(), name);
}

} // namespace Velmora::Testing
