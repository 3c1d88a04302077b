// The app-wide screen switcher: six screens made once and closed, one shown at a time, the
// rule of the single child, values outside the six and a second manager in a later scene.
#include "game/screens/ViewManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "tests/support/EngineTest.h"
#include "tests/support/IngameFixture.h"
#include "tests/support/ScreensFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The loops below walk this list, so its order is the order in which ActiveScreens reports and in
// which the switching test expects its events. A type missing here would go unchecked.
constexpr std::array<ViewType, 6> AllViews{ViewType::HOME_VIEW,    ViewType::LEADERBOARD_VIEW,
                                           ViewType::LOADING_VIEW, ViewType::INGAME_VIEW,
                                           ViewType::REVIVE_VIEW,  ViewType::ENDGAME_VIEW};

// The live screen of each type, through the manager's own properties.
BaseViewController* ScreenOf(const ViewManager& views, ViewType type) {
    // Without a default label a compiler can warn when an enumerator has no case; any other value
    // falls through to the null at the end. Null also comes back for a listed type when the
    // manager made no screens, which the child rule test relies on.
    switch (type) {
    case ViewType::HOME_VIEW:
        return views.HomeViewController();
    case ViewType::LEADERBOARD_VIEW:
        return views.LeaderboardViewController();
    case ViewType::LOADING_VIEW:
        return views.LoadingViewController();
    case ViewType::INGAME_VIEW:
        return views.IngameViewController();
    case ViewType::REVIVE_VIEW:
        return views.ReviveViewController();
    case ViewType::ENDGAME_VIEW:
        return views.EndGameViewController();
    }
    return nullptr;
}

// Builds one screen's template. A temporary Screen is made just to ask its type for the canvas, so
// a class used here needs a default constructor. The name turns up twice: as the created object's
// name and as the prefix of the probe's entries, such as "ReviveView.OnEnable".
template <class Screen>
std::unique_ptr<Engine::Template> ScreenTemplate(std::string name, Engine::Testing::CallLog& log) {
    auto screen = std::make_unique<Engine::Template>(std::move(name));
    AddScreenCanvas(screen->Root(), Screen().ViewType());
    screen->Root().AddComponent<Screen>();
    screen->Root().AddComponent<Engine::Testing::Probe>(log);
    return screen;
}

// A scene "Screens" whose manager object carries `children` children, built from six
// screen templates that each carry a probe; the game's events are captured.
class ViewManagerTest : public Engine::Testing::FrameTest {
protected:
    // The scene is only registered here. Its builder runs at each load and reads `children` then,
    // so a test has to set that field before it calls Views().
    ViewManagerTest() {
        Engine::EventLog::SetSink(&events, &runtime.GetClock());
        runtime.Scenes().Register("Screens", [this](Engine::Scene& scene) {
            Engine::GameObject& root = scene.CreateObject("ViewManager");
            for (int i = 0; i < children; ++i) {
                root.CreateChild("Canvas" + std::to_string(i));
            }
            // Each load appends one entry to both lists, so index 0 belongs to the first load and
            // index 1 to the second. They are Refs, which test as false once their target is gone,
            // where a plain pointer would dangle.
            managers.emplace_back(&root.AddComponent<ViewManager>(Templates()));
            managerObjects.emplace_back(&root);
        });
    }
    // The sink points at a member of this fixture and at the runtime's clock, so it is detached
    // before either is destroyed.
    ~ViewManagerTest() override { Engine::EventLog::SetSink(nullptr, nullptr); }

    // Filled by position, so the order has to match that of ScreenTemplates. The pointers are
    // borrowed: the fixture's unique_ptrs keep the templates alive.
    ScreenTemplates Templates() const {
        return {home.get(), leaderboard.get(), loading.get(), ingame.get(), revive.get(), endGame.get()};
    }
    // Loads the scene on every call, so a test calls it once and keeps the reference. Taking the
    // log here drops the probes' entries from creation, and the result is the first manager
    // however many loads came before.
    ViewManager& Views() {
        runtime.Scenes().LoadScene("Screens");
        log.Take();
        return *managers.front();
    }
    // Parses the whole captured text each time, so the result holds the switches since the fixture
    // was made, not just those since the last call.
    std::vector<std::string> ShownViews() {
        std::vector<std::string> shown;
        for (const auto& event : ParseEvents(events.str(), "view_shown")) {
            shown.push_back(event["view"]);
        }
        return shown;
    }
    // The types whose screens are active.
    static std::vector<ViewType> ActiveScreens(const ViewManager& views) {
        // Needs a manager that has made its screens: ScreenOf gives null otherwise, and its result
        // is used directly.
        std::vector<ViewType> active;
        for (ViewType type : AllViews) {
            if (ScreenOf(views, type)->Object().ActiveSelf()) {
                active.push_back(type);
            }
        }
        return active;
    }

    int children = 1;
    std::ostringstream events;
    std::unique_ptr<Engine::Template> home = ScreenTemplate<HomeViewController>("HomeView", log);
    std::unique_ptr<Engine::Template> leaderboard =
        ScreenTemplate<LeaderboardViewController>("LeaderboardView", log);
    std::unique_ptr<Engine::Template> loading = ScreenTemplate<LoadingViewController>("LoadingView", log);
    std::unique_ptr<Engine::Template> ingame = ScreenTemplate<IngameViewController>("IngameView", log);
    std::unique_ptr<Engine::Template> revive = ScreenTemplate<ReviveViewController>("ReviveView", log);
    std::unique_ptr<Engine::Template> endGame = ScreenTemplate<EndGameViewController>("EndGameView", log);
    std::vector<Engine::Ref<ViewManager>> managers;
    std::vector<Engine::Ref<Engine::GameObject>> managerObjects;
};

TEST_F(ViewManagerTest, MakesTheSixScreensUnderItselfClosedAndNamedAfterTheirTemplates) {
    ViewManager& views = Views();
    EXPECT_EQ(ViewManager::Instance(), &views);
    // Indexed by the enum's value below, so the names have to stay in the order of the values,
    // from HOME_VIEW at 0 to ENDGAME_VIEW at 5.
    const std::array<const char*, 6> names{"HomeView",   "LeaderboardView", "LoadingView",
                                           "IngameView", "ReviveView",      "EndGameView"};
    for (ViewType type : AllViews) {
        SCOPED_TRACE(std::string(ToString(type)));
        BaseViewController* screen = ScreenOf(views, type);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->ViewType(), type);
        EXPECT_EQ(screen->Object().Parent(), &views.Object());
        EXPECT_EQ(screen->Object().Name(), names[static_cast<size_t>(type)]);
        EXPECT_FALSE(screen->Object().ActiveSelf()) << "closed at creation";
    }
    EXPECT_EQ(views.Object().ChildCount(), 7u) << "the canvas and the six screens";
    // HOME_VIEW is reported while nothing is open, so ActiveViewType alone does not tell whether
    // the home screen is showing.
    EXPECT_EQ(views.ActiveViewType(), ViewType::HOME_VIEW) << "before any screen was shown";
    EXPECT_THAT(ShownViews(), IsEmpty());
}

TEST_F(ViewManagerTest, ShowsOneScreenAtATimeAndLogsEachSwitch) {
    ViewManager& views = Views();
    for (ViewType type : AllViews) {
        views.OnShowView(type);
        EXPECT_THAT(ActiveScreens(views), ElementsAre(type));
        EXPECT_EQ(views.ActiveViewType(), type);
    }
    EXPECT_THAT(ShownViews(), ElementsAre("HOME_VIEW", "LEADERBOARD_VIEW", "LOADING_VIEW", "INGAME_VIEW",
                                          "REVIVE_VIEW", "ENDGAME_VIEW"));
}

TEST_F(ViewManagerTest, ShowingTheCurrentScreenAgainClosesAndReopensIt) {
    ViewManager& views = Views();
    views.OnShowView(ViewType::REVIVE_VIEW);
    // Drops the entries of the first opening, so the pair checked next comes from the second call
    // alone, the disable before the enable.
    log.Take();
    views.OnShowView(ViewType::REVIVE_VIEW);
    EXPECT_THAT(log.Take(), ElementsAre("ReviveView.OnDisable", "ReviveView.OnEnable"));
    EXPECT_THAT(ActiveScreens(views), ElementsAre(ViewType::REVIVE_VIEW));
    EXPECT_THAT(ShownViews(), ElementsAre("REVIVE_VIEW", "REVIVE_VIEW"));
}

class OutOfRangeTest : public ViewManagerTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(OutOfRangeTest, ClosesTheCurrentScreenAndShowsNothing) {
    ViewManager& views = Views();
    views.OnShowView(ViewType::ENDGAME_VIEW);
    views.OnShowView(static_cast<ViewType>(GetParam()));
    EXPECT_THAT(ActiveScreens(views), IsEmpty());
    EXPECT_EQ(views.ActiveViewType(), ViewType::ENDGAME_VIEW) << "the screen shown last";
    EXPECT_THAT(ShownViews(), ElementsAre("ENDGAME_VIEW"));
    // The closed screen is still the current one: the next switch closes it again, harmlessly.
    views.OnShowView(ViewType::HOME_VIEW);
    EXPECT_THAT(ActiveScreens(views), ElementsAre(ViewType::HOME_VIEW));
}

// Test names may hold only letters, digits and underscores, so the minus sign of -1 has to become
// a word; 6, the first value past ENDGAME_VIEW, becomes "Above6".
INSTANTIATE_TEST_SUITE_P(Values, OutOfRangeTest, ::testing::Values(-1, 6, 1000), [](const auto& testCase) {
    return testCase.param < 0 ? std::string("Negative") : "Above" + std::to_string(testCase.param);
});

class ChildRuleTest : public ViewManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChildRuleTest, MakesNoScreensUnlessTheManagerHasExactlyOneChild) {
    children = GetParam();
    ViewManager& views = Views();
    for (ViewType type : AllViews) {
        EXPECT_EQ(ScreenOf(views, type), nullptr) << ToString(type);
    }
    // No screen was added: 0 children stay 0 and 2 stay 2, where a single child ends up as one of
    // 7.
    EXPECT_EQ(views.Object().ChildCount(), static_cast<size_t>(children));
    EXPECT_EQ(ViewManager::Instance(), &views) << "it is still the app's manager";
}

INSTANTIATE_TEST_SUITE_P(Children, ChildRuleTest, ::testing::Values(0, 2),
                         [](const auto& testCase) { return std::to_string(testCase.param) + "Children"; });

TEST_F(ViewManagerTest, ALaterManagerRemovesItselfAtOnceAndTheFirstKeepsItsScreens) {
    ViewManager& first = Views();
    first.OnShowView(ViewType::INGAME_VIEW);
    // A value set by hand tells the original screen from a rebuilt one after the second load.
    first.IngameViewController()->SetFinishZPosition(420.0f);
    runtime.Scenes().LoadScene("Screens");
    ASSERT_EQ(managerObjects.size(), 2u);
    EXPECT_FALSE(managerObjects[1]) << "gone before the frame ends";
    EXPECT_FALSE(managers[1]);
    EXPECT_EQ(ViewManager::Instance(), &first);
    EXPECT_THAT(ActiveScreens(first), ElementsAre(ViewType::INGAME_VIEW));
    EXPECT_EQ(first.IngameViewController()->FinishZPosition(), 420.0f);
    EXPECT_EQ(first.ActiveViewType(), ViewType::INGAME_VIEW);
    // Two more frames give any delayed clean-up of the second manager the chance to run, and it
    // must not clear the first one's Instance().
    Step(2);
    EXPECT_EQ(ViewManager::Instance(), &first);
}

} // namespace
} // namespace Velmora::Testing
