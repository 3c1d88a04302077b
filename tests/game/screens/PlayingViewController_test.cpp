// The level panel component: its texts and the fill it resets unless the level was revived,
// the panel it drops when switched off, and a layout that lacks one of its elements.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "game/screens/PlayingViewController.h"
#include "game/screens/ScreenLayout.h"
#include "tests/support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora::Testing {
namespace {

Engine::UiNode Element(std::string name) {
    Engine::UiNode node;
    node.name = std::move(name);
    return node;
}

// The four elements, the fill part way and the panel off the centre line; without one name.
void LayOut(Engine::UiTree& tree, std::string_view without = {}) {
    // An x other than 0 lets the test see that dropping the panel changes only y, and a fill other
    // than 0 that a show really resets it.
    Engine::UiNode panel = Element("levelProgressTrans");
    panel.rect.anchoredPosition = {-30.0f, 120.0f};
    Engine::UiNode fill = Element("levelProgressFilterImg");
    fill.image = Engine::UiImage{.fill = 0.6f};
    Engine::UiNode current = Element("currentLevelTxt");
    current.label = Engine::UiLabel{};
    Engine::UiNode next = Element("nextLevelTxt");
    next.label = Engine::UiLabel{};
    // Goes over pointers so the nodes can be moved into the tree; a braced list of the nodes
    // themselves would hold const copies.
    for (Engine::UiNode* node : {&panel, &fill, &current, &next}) {
        if (node->name != without) {
            tree.Add(Engine::UiRoot, std::move(*node));
        }
    }
}

class PlayingViewTest : public ScreenFixture {
protected:
    PlayingViewTest() {
        Engine::GameObject& object = runtime.CreateObject("PlayingView");
        // The elements go into the canvas before the controller is added, because it looks them up
        // by name and refuses a layout that lacks one.
        LayOut(object.AddComponent<Engine::Canvas>().Screen().Tree());
        panel = object.AddComponent<PlayingViewController>();
    }
    Engine::UiNode& Node(std::string_view name) const {
        Engine::UiTree& tree = panel->Object().GetComponent<Engine::Canvas>()->Screen().Tree();
        return tree[tree.Find(name)];
    }

    Engine::Ref<PlayingViewController> panel;
};

TEST_F(PlayingViewTest, ShowsTheLevelsAndStartsTheFillOverUnlessRevived) {
    flow.level = 12;
    panel->OnShow();
    EXPECT_EQ(Node("currentLevelTxt").label->text, "12");
    EXPECT_EQ(Node("nextLevelTxt").label->text, "13");
    EXPECT_EQ(Node("levelProgressFilterImg").image->fill, 0.0f);

    // Stands for progress made during play. The level changes along with the revive, so the second
    // show proves that the texts are rewritten even when the fill is kept.
    Node("levelProgressFilterImg").image->fill = 0.45f;
    flow.revived = true;
    flow.level = 13;
    panel->OnShow();
    EXPECT_EQ(Node("currentLevelTxt").label->text, "13");
    EXPECT_EQ(Node("levelProgressFilterImg").image->fill, 0.45f) << "a revived run keeps its progress";
}

TEST_F(PlayingViewTest, DropsThePanelBelowTheScreenWhenSwitchedOff) {
    // Switching the object off is enough, without a show before it: y goes from 120 to -200 while
    // x stays at -30.
    panel->Object().SetActive(false);
    EXPECT_EQ(Node("levelProgressTrans").rect.anchoredPosition, Engine::Vector2(-30.0f, -200.0f));
}

TEST(PlayingViewLayoutTest, RefusesALayoutWithoutOneOfItsElements) {
    for (const char* missing :
         {"levelProgressTrans", "levelProgressFilterImg", "currentLevelTxt", "nextLevelTxt"}) {
        // A new template each round, so exactly one element is missing. It is not part of a
        // running scene, and the test calls Connect itself.
        Engine::Template view("PlayingView");
        LayOut(view.Root().AddComponent<Engine::Canvas>().Screen().Tree(), missing);
        auto& controller = view.Root().AddComponent<PlayingViewController>();
        try {
            controller.Connect();
            // Records the failure without leaving the loop, so the remaining names are still
            // tried.
            ADD_FAILURE() << "connected without " << missing;
        } catch (const ScreenLayoutError& error) {
            // The error has to name the missing element, so that a broken layout can be traced
            // from the message alone.
            EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace Velmora::Testing
