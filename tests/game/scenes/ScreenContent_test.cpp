// The shipped screen layouts against what the screens drive: every element and handler of each
// screen, the panels on and off the screen at the places the screens move them to, the six
// templates connected at load, and the refusals that name the file and the screen.
#include "game/scenes/ScreenContent.h"

#include "game/scenes/IngameSceneData.h"

#include "engine/content/ContentError.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLayoutFile.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/ScreenLayout.h"
#include "tests/support/EditedContent.h"
#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Checks the layout file at three depths: as the parsed element trees, as rectangles once LayOut
// has placed a tree in a window, and as the finished templates that LoadScreenContent builds. The
// contracts table drives the first and the template test, while poses drives the panel test alone.
// Parts gives the geometry tests what an element draws and how much of it is visible. Tests that
// move elements do so in their own copy of a tree, and the refusal cases load an edited copy from
// a temporary folder, so no test depends on another having run.
const std::filesystem::path shipped = std::filesystem::path(VELMORA_CONTENT_DIR) / "screens.json";

// What a screen drives, by kind, and the handlers its buttons may name.
struct ScreenContract {
    const char* screen;
    // One name may stand in two lists when the element is looked up in two ways: usernameErrorText
    // must answer both as a rect and as a text.
    std::vector<const char*> rects, groups, texts, images;
    std::set<std::string> handlers;
};

// The order matters as well as the content: the template test uses the index here for its array of
// templates and compares it with ViewType(), so HomeView must stay 0 and EndGameView 5 unless all
// three change together.
const std::vector<ScreenContract> contracts{
    {"HomeView",
     {"topPanelTrans", "bottomPanelTrans", "gameNameTrans", "playButtonTrans", "soundButtonsTrans",
      "musicButtonsTrans", "rateAppButtonTrans", "removeAdsButtonTrans", "soundOnButtonTrans",
      "soundOffButtonTrans", "musicOnButtonTrans", "musicOffButtonTrans"},
     {},
     {"currentLevelText"},
     {},
     {"OnClickPlayButton", "OnClickSettingButton", "OnClickShareButton", "OnClickSoundButton",
      "OnClickMusicButton", "OnClickLeaderboardButton", "OnClickRateAppButton", "OnClickRemoveAdsButton"}},
    {"LeaderboardView",
     {"noLeaderboardPanelTrans", "servicesUnavailablePanelTrans", "setUsernamePanelTrans",
      "leaderboardPanelTrans", "usernameErrorText", "boardLoadingText"},
     {"canvasGroup"},
     {"localUsernameText", "usernameErrorText", "boardLoadingText"},
     {},
     {"OnClickConfirmButton", "OnClickCloseButton"}},
    {"LoadingView", {}, {}, {"loadingPercentText"}, {"loadingSliderImage"}, {}},
    {"IngameView",
     {"bottomPanelTrans", "swipeHintTrans", "swipeHintHand"},
     {"swipeHintTrans"},
     {"currentLevelText", "nextLevelText"},
     {"levelSlider"},
     {}},
    {"ReviveView",
     {"reviveButtonTrans"},
     {"canvasGroup"},
     {"countDownText"},
     {"reviveSlider"},
     {"OnClickReviveButton", "OnClickCloseButton"}},
    {"EndGameView",
     {"topPanelTrans", "mainButtonsPanelTrans", "bottonPanelTrans", "levelCompletedImageTrans",
      "levelFailedImageTrans", "nextLevelButtonTrans", "replayLevelButtonTrans"},
     {"mainCanvasGroup"},
     {"currentLevelText"},
     {},
     {"OnClickPlayButton", "OnClickShareButton", "OnClickRateAppButton", "OnClickHomeButton"}},
};

// Walks the nodes by id rather than from parent to child, so buttons on hidden panels count too.
// Two buttons with the same handler leave one entry in the set.
std::set<std::string> ButtonHandlers(const Engine::UiTree& tree) {
    std::set<std::string> handlers;
    for (Engine::UiId id = 0; id < tree.Size(); ++id) {
        if (const auto* button = std::get_if<Engine::UiButton>(&tree[id].behaviour)) {
            handlers.insert(button->handler);
        }
    }
    return handlers;
}

TEST(ScreenContentTest, ShippedLayoutsCarryWhatEachScreenDrivesAndNameOnlyItsHandlers) {
    const Engine::UiLayoutFile file = Engine::LoadUiLayoutFile(shipped);
    // Together with the lookup of each contract below, equal counts rule out an extra screen in
    // the file, since the contract names are all different.
    EXPECT_EQ(file.screens.size(), contracts.size());
    for (const ScreenContract& contract : contracts) {
        SCOPED_TRACE(contract.screen);
        ASSERT_TRUE(file.screens.contains(contract.screen));
        Engine::UiScreen screen;
        // ScreenLayout works on a UiScreen, so the tree is copied into a fresh one for each
        // contract.
        screen.Tree() = file.screens.at(contract.screen);
        ScreenLayout layout(screen);
        for (const char* name : contract.rects) {
            // The lookup itself is the check, as it throws for an element it can't supply. EXPECT
            // rather than ASSERT lets one run report every missing name.
            EXPECT_NO_THROW(layout.Rect(name)) << name;
        }
        for (const char* name : contract.groups) {
            EXPECT_NO_THROW(layout.Group(name)) << name;
        }
        for (const char* name : contract.texts) {
            EXPECT_NO_THROW(layout.Text(name)) << name;
        }
        for (const char* name : contract.images) {
            EXPECT_NO_THROW(layout.Image(name)) << name;
        }
        // Comparing whole sets fails both ways: on a handler that no button names and on a button
        // that names a foreign one. For LoadingView and IngameView the set is empty, so any button
        // at all fails.
        EXPECT_EQ(ButtonHandlers(screen.Tree()), contract.handlers)
            << "every handler has its button, and no other";
    }
}

// Where the screens move an element along one axis (the other is kept): shown at one anchored
// coordinate, hidden at another.
struct Pose {
    const char* screen;
    const char* element;
    // Used directly as the index into anchoredPosition, so only 0 and 1 make sense.
    int axis; // 0: x, 1: y
    float shown, hidden;
};

// The sign of the hidden value tells which edge the element leaves by: positive y the top,
// negative y the bottom, negative x the left, positive x the right. Shown is not always 0: the
// bottom panel of IngameView rests at 250.
const Pose poses[] = {
    {"HomeView", "topPanelTrans", 1, 0, 200},         {"HomeView", "bottomPanelTrans", 1, 0, -500},
    {"HomeView", "soundButtonsTrans", 0, 0, -200},    {"HomeView", "musicButtonsTrans", 0, 0, -200},
    {"HomeView", "rateAppButtonTrans", 0, 0, 200},    {"HomeView", "removeAdsButtonTrans", 0, 0, 200},
    {"IngameView", "bottomPanelTrans", 1, 250, -150}, {"EndGameView", "topPanelTrans", 1, 0, 300},
    {"EndGameView", "bottonPanelTrans", 1, 0, -500},
};

struct Part {
    // The two are equal when nothing is cut off, and seen has no area when the part is wholly out
    // of view.
    Engine::Rect2 drawn, seen;
};

// What the element and everything shown in it draw, and the part of each that the window shows.
std::vector<Part> Parts(const Engine::UiTree& tree, Engine::UiId element, const Engine::Vector2& window) {
    std::vector<Engine::NodeLayout> layout;
    // The whole tree is laid out, not just the element, because an element's place depends on its
    // ancestors. The result is indexed by node id.
    Engine::LayOut(tree, window, layout);
    const Engine::Rect2 screen{{0, 0}, window};
    std::vector<Part> parts;
    // The lambda takes itself as its first argument so that it can recurse. Parts are collected
    // parent first, then child by child.
    const auto visit = [&](const auto& self, Engine::UiId id) -> void {
        // Returning here skips the children as well, so a hidden element yields an empty list.
        if (!layout[id].shown) {
            return;
        }
        // A plain container draws nothing and adds no part, but its children are still visited.
        if (tree[id].image || tree[id].label) {
            const Engine::Rect2 drawn = layout[id].placement.ScreenRect();
            // Cut first by the node's clip, then by the window. A part drawn from y 1900 to 2000
            // in a window 1920 tall, with no tighter clip, is seen from 1900 to 1920.
            parts.push_back({drawn, drawn.Intersect(layout[id].clip).Intersect(screen)});
        }
        for (Engine::UiId child = tree.FirstChild(id); child != Engine::NoUiNode;
             child = tree.NextSibling(child)) {
            self(self, child);
        }
    };
    visit(visit, element);
    return parts;
}

// The screens show their elements together and close them together: with every posed element
// of a screen shown, each is seen whole; with all of them hidden, none is seen at all.
TEST(ScreenContentTest, PanelsAreWhollyOnTheScreenWhereShownAndOffItWhereHidden) {
    const Engine::UiLayoutFile file = Engine::LoadUiLayoutFile(shipped);
    // The reference portrait and a taller phone, whose canvas is taller than the reference.
    for (const Engine::Vector2 window : {Engine::Vector2{1080, 1920}, Engine::Vector2{1080, 2400}}) {
        std::map<std::string, Engine::UiTree> trees;
        for (const Pose& pose : poses) {
            // Several poses share a screen, and try_emplace keeps the tree already there: the six
            // HomeView rows make one tree, on which all six poses are then set.
            trees.try_emplace(pose.screen, file.screens.at(pose.screen));
        }
        const auto poseAll = [&](bool shown) {
            for (const Pose& pose : poses) {
                Engine::UiTree& tree = trees.at(pose.screen);
                const Engine::UiId element = tree.Find(pose.element);
                // Keeps a misspelt name from being used as an index on the next line. ASSERT needs
                // a function that returns void, which this lambda does.
                ASSERT_NE(element, Engine::NoUiNode) << pose.element;
                tree[element].rect.anchoredPosition[pose.axis] = shown ? pose.shown : pose.hidden;
            }
        };
        // All poses are set before anything is measured: if one posed element sits inside another,
        // its place depends on both.
        poseAll(true);
        for (const Pose& pose : poses) {
            SCOPED_TRACE(std::string(pose.screen) + " " + pose.element + " shown in a window " +
                         std::to_string(window.y) + " tall");
            const Engine::UiTree& tree = trees.at(pose.screen);
            const std::vector<Part> parts = Parts(tree, tree.Find(pose.element), window);
            // Without this, an element that draws nothing would pass, as the loop below would have
            // nothing to compare.
            ASSERT_FALSE(parts.empty());
            for (const Part& part : parts) {
                EXPECT_EQ(part.seen, part.drawn) << "every part is seen whole";
            }
        }
        poseAll(false);
        for (const Pose& pose : poses) {
            SCOPED_TRACE(std::string(pose.screen) + " " + pose.element + " hidden in a window " +
                         std::to_string(window.y) + " tall");
            const Engine::UiTree& tree = trees.at(pose.screen);
            for (const Part& part : Parts(tree, tree.Find(pose.element), window)) {
                // The area is tested because a part that has left sideways may keep its full
                // height in the intersection, and one that has left upwards its full width.
                EXPECT_FLOAT_EQ(part.seen.Width() * part.seen.Height(), 0.0f) << "no part is seen";
            }
        }
    }
}

// Rectangles that only touch do not overlap: one ending at y 100 and another starting there share
// a height of 0.
bool Overlap(const Engine::Rect2& a, const Engine::Rect2& b) {
    const Engine::Rect2 both = a.Intersect(b);
    return both.Width() > 0.0f && both.Height() > 0.0f;
}

// Wherever its hand has swayed to, the swipe hint covers no button and nothing of the HUD's
// panel, and stays clear of the strip at the bottom edge where a banner ad shows.
TEST(ScreenContentTest, TheSwipeHintCoversNoButtonAndNothingOfTheHud) {
    const Engine::UiLayoutFile file = Engine::LoadUiLayoutFile(shipped);
    // The width of the sway comes from the shipped settings, so a change to it there is tested
    // here without an edit.
    const SwipeHintSettings sway =
        LoadIngameSceneData(std::filesystem::path(VELMORA_CONTENT_DIR) / "ingame.json").swipeHint;
    // In units of a window 1080 wide, and scaled by the real width where it is used. Both windows
    // here are 1080 wide, so the limit is 150 pixels.
    constexpr float bannerHeight = 150.0f;
    for (const Engine::Vector2 window : {Engine::Vector2{1080, 1920}, Engine::Vector2{1080, 2400}}) {
        for (const float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE("the hand swayed to " + std::to_string(side) + " in a window " +
                         std::to_string(window.y) + " tall");
            // A fresh copy for each side, because the sway is added to the position in the file.
            // On a shared tree the second pass would undo the first, and the hand would be tested
            // in the middle.
            Engine::UiTree tree = file.screens.at("IngameView");
            tree[tree.Find("swipeHintHand")].rect.anchoredPosition.x += side * sway.swayWidth;
            std::vector<Engine::Rect2> covered;
            for (const Part& part : Parts(tree, tree.Find("bottomPanelTrans"), window)) {
                // The full drawn rectangle is kept, not the seen one, so the hint must also avoid
                // parts of the panel that are clipped.
                covered.push_back(part.drawn);
            }
            std::vector<Engine::NodeLayout> layout;
            Engine::LayOut(tree, window, layout);
            for (Engine::UiId id = 0; id < tree.Size(); ++id) {
                if (std::holds_alternative<Engine::UiButton>(tree[id].behaviour)) {
                    // Buttons are taken by their placement whether or not they are shown, so the
                    // hint must avoid hidden ones too.
                    covered.push_back(layout[id].placement.ScreenRect());
                }
            }
            const std::vector<Part> hint = Parts(tree, tree.Find("swipeHintTrans"), window);
            ASSERT_FALSE(hint.empty());
            for (const Part& part : hint) {
                EXPECT_EQ(part.seen, part.drawn) << "on the screen whole";
                // Screen y grows upwards from the bottom edge, so min.y is the lower side of the
                // part.
                EXPECT_GT(part.drawn.min.y, bannerHeight * window.x / 1080.0f);
                for (const Engine::Rect2& other : covered) {
                    EXPECT_FALSE(Overlap(part.drawn, other));
                }
            }
        }
    }
}

// The loading screen comes between two screens over the sky: it draws only a card in the middle
// and leaves the rest of the window to the loading scene's sky, so that no dark slate flashes
// between them.
TEST(ScreenContentTest, TheLoadingScreenLeavesTheSkyAboveAndBelowItsCardToTheScene) {
    const Engine::UiLayoutFile file = Engine::LoadUiLayoutFile(shipped);
    const Engine::UiTree& tree = file.screens.at("LoadingView");
    for (const Engine::Vector2 window : {Engine::Vector2{1080, 1920}, Engine::Vector2{1080, 2400}}) {
        std::vector<Engine::NodeLayout> layout;
        Engine::LayOut(tree, window, layout);
        // With the strip below, this leaves the card the middle half of the window: y 480 to 1440
        // when it is 1920 tall, 600 to 1800 when it is 2400.
        const Engine::Rect2 top{{0, window.y * 0.75f}, window};
        const Engine::Rect2 bottom{{0, 0}, {window.x, window.y * 0.25f}};
        for (Engine::UiId id = 0; id < layout.size(); ++id) {
            // A fully transparent image paints nothing over the sky, so it may reach into the
            // strips.
            if (!layout[id].shown || !tree[id].image || tree[id].image->tint.a == 0.0f) {
                continue;
            }
            const Engine::Rect2 drawn = layout[id].placement.ScreenRect();
            SCOPED_TRACE(tree[id].name + " in a window " + std::to_string(window.y) + " tall");
            EXPECT_EQ(drawn.Intersect(top).Height(), 0.0f);
            EXPECT_EQ(drawn.Intersect(bottom).Height(), 0.0f);
        }
    }
}

TEST(ScreenContentTest, TheShippedScreensAreTemplatesWithTheirCanvasAndConnectedController) {
    const ScreenContent content = LoadScreenContent(shipped);
    const ScreenTemplates templates = content.Templates();
    // Listed in the order of contracts, since one index serves both.
    const Engine::Template* all[] = {
        templates.homeViewControllerTemplate,    templates.leaderboardViewControllerTemplate,
        templates.loadingViewControllerTemplate, templates.ingameViewControllerTemplate,
        templates.reviveViewControllerTemplate,  templates.endGameViewControllerTemplate};
    for (size_t i = 0; i < contracts.size(); ++i) {
        SCOPED_TRACE(contracts[i].screen);
        const Engine::GameObject& root = all[i]->Root();
        EXPECT_EQ(root.Name(), contracts[i].screen);
        const auto* canvas = root.GetComponent<Engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const Engine::UiTree& tree = canvas->Screen().Tree();
        EXPECT_GT(tree.Size(), 1u);
        const auto* controller = root.GetComponent<BaseViewController>();
        ASSERT_NE(controller, nullptr);
        // Ties the numeric values of the view types to the order of the table: LeaderboardView
        // must be 1, IngameView 3.
        EXPECT_EQ(static_cast<size_t>(controller->ViewType()), i);
        // Connected: every button is bound to a handler of its screen.
        for (Engine::UiId id = 0; id < tree.Size(); ++id) {
            if (const auto* button = std::get_if<Engine::UiButton>(&tree[id].behaviour)) {
                // Bound handlers are numbered from 0, so 0 passes and a negative value means that
                // the button was not connected.
                EXPECT_GE(button->boundHandler, 0) << tree[id].name;
            }
        }
    }
}

struct BadScreens {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // A JSON pointer with array positions counted from 0. Reordering the elements in the shipped
    // file makes a case edit a different element, so the pointers must follow.
    const char* pointer;  // where in the shipped file to change it
    nlohmann::json value; // null: the field at pointer is taken out
    const char* message;
};

class ScreenContentRefusal : public ::testing::TestWithParam<BadScreens> {};

TEST_P(ScreenContentRefusal, NamesTheFileAndTheScreen) {
    const BadScreens& c = GetParam();
    const IngameTempDir folder;
    const std::filesystem::path file = WriteEditedCopy(shipped, c.pointer, c.value, folder.Path());
    // The exception must be a ContentError. The expected text is matched as a substring that
    // begins with the path of the edited copy, so more text may follow it.
    EXPECT_THAT([&] { LoadScreenContent(file); },
                ThrowsMessage<Engine::ContentError>(HasSubstr(file.string() + ": " + c.message)));
}

// Each case makes a single change, so the message can come from nothing else. DrivenElementMissing
// renames the element instead of removing it, and the error names the old name, which the screen
// still asks for. UnknownHandler uses a handler that HomeView does have, which shows that handlers
// are checked per screen and not against one common list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenContentRefusal,
    ::testing::Values(
        BadScreens{"ScreenLeftOut", "/screens/LeaderboardView", nullptr,
                   "screens: \"LeaderboardView\" is missing"},
        BadScreens{
            "UnknownScreen", "/screens/OptionsView",
            nlohmann::json::object({{"elements", nlohmann::json::array()}}),
            "screens.OptionsView: unknown screen; expected one of HomeView, LeaderboardView, LoadingView, "
            "IngameView, ReviveView, EndGameView"},
        BadScreens{
            "UnknownHandler", "/screens/LoadingView/elements/0/button",
            nlohmann::json::object({{"handler", "OnClickPlayButton"}}),
            "screens.LoadingView: button 'loadingBackdrop' names the handler 'OnClickPlayButton', which its "
            "screen does not register"},
        BadScreens{"DrivenElementMissing", "/screens/IngameView/elements/0/name", "bottomPanel",
                   "screens.IngameView: element 'bottomPanelTrans': missing"},
        BadScreens{"DrivenLabelWithoutLabel", "/screens/LoadingView/elements/0/children/1/label", nullptr,
                   "screens.LoadingView: element 'loadingPercentText': needs a label"},
        BadScreens{"BadElement", "/screens/ReviveView/elements/0/children/3/image/shape", "oval",
                   "screens.ReviveView.elements[0].children[3].image.shape: unknown shape \"oval\""}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace Velmora::Testing
