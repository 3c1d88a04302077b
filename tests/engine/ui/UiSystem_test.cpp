/*
 * Drives a UiSystem placed between a scripted pointer and a game, and checks who gets each press,
 * wheel turn, keystroke and action. Events are queued for a frame number, Step runs the frames,
 * and the outcome is read from two logs: readings holds what a game object saw through Input,
 * clicks the button handlers that ran. Canvases stacked by sort order compete for the same spot on
 * the screen. Frames count from 1, so an event has to be queued before the Step that runs its
 * frame. UiSystemFieldsTest adds text fields and typing to the same fixture, and the last test
 * builds draw lists without stepping at all.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/FakeFont.h"
#include "tests/engine/ui/ScriptedTyping.h"
#include "tests/engine/ui/UiTestTree.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PointerReading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using enum PointerAction;
using namespace Testing;

using Testing::PointerReading;

// The centre of a 1080 × 1920 screen. The 300 × 300 button of AddCanvas spans x 390 to 690 and y
// 810 to 1110 around it, while (100, 100) below lies clear of it.
constexpr Vector2 OnPlay{540.0f, 960.0f};
constexpr Vector2 OffButtons{100.0f, 100.0f};

// The device pointer (a script) on a reference-sized screen, the UI between it and the game,
// a game object reading Input and a canvas with a play button in the middle.
class UiSystemTest : public FrameTest {
protected:
    UiSystemTest() {
        runtime.AddSystem(device);
        runtime.AddSystem(ui);
        // One reading is logged per frame, in the form "frame: state (x, y)", so the expected
        // lists also show in which frame the game saw something.
        Spawn("Game").On(Call::Update, [this](Probe&) { readings.push_back(PointerReading(Frame())); });
        canvas = &AddCanvas("Title", 0, "play");
    }
    ~UiSystemTest() override {
        // The destructor body runs before the members go, so both systems leave the runtime while
        // they still exist, the UI before the pointer it reads.
        runtime.RemoveSystem(ui);
        runtime.RemoveSystem(device);
    }

    // Puts the same button at the same place on each canvas, with the same node name and handler
    // name. Only clickName differs, so the clicks log tells which canvas won. The handler is
    // registered before Bind, which ties the button's "Play" to it.
    Canvas& AddCanvas(std::string name, int order, std::string clickName) {
        Canvas& added = runtime.CreateObject(std::move(name)).AddComponent<Canvas>(order);
        added.Screen().Tree().Add(UiRoot, Button("play", At({0.5f, 0.5f}, {0, 0}, {300, 300}), "Play"));
        added.Screen().Handlers().Add("Play", [this, clickName] { clicks.push_back(clickName); });
        added.Screen().Bind();
        return added;
    }

    ScriptedPointer device{runtime.GetClock()};
    UiSystem ui{device};
    // Members are destroyed in reverse order, so both scopes end before ui does, and ui before the
    // device it was built on. Keep them declared after ui.
    BackendSlot<const InputBackend>::Scope inputInstalled = Input::Use(ui);
    BackendSlot<UiSystem>::Scope uiInstalled = UiSystem::Use(ui);
    Canvas* canvas = nullptr;
    std::vector<std::string> readings;
    std::vector<std::string> clicks;
};

TEST_F(UiSystemTest, APressOnAButtonNeverReachesTheGame) {
    // The press belongs to the UI from the Down in frame 2 up to and including the Up in frame 4.
    // Meanwhile the game goes on reading the old place (0, 0), with no down, held or up; the move
    // to x 550 in frame 3 stays hidden too. PressTaken is checked once during the press and once
    // after it.
    device.Queue(2, Down, OnPlay);
    device.Queue(3, Move, OnPlay + Vector2{10.0f, 0.0f});
    device.Queue(4, Up, OnPlay);
    Step(2);
    EXPECT_TRUE(ui.PressTaken());
    Step(3);
    // Once released, the pointer hovering is the game's again.
    EXPECT_THAT(readings, ElementsAre("1: (0, 0)", "2: (0, 0)", "3: (0, 0)", "4: (0, 0)", "5: (540, 960)"));
    EXPECT_THAT(clicks, ElementsAre("play"));
    EXPECT_FALSE(ui.PressTaken());
}

TEST_F(UiSystemTest, TheClickReachesItsHandlerInTheFrameOfTheRelease) {
    device.Queue(2, Down, OnPlay);
    device.Queue(3, Up, OnPlay);
    Step(2);
    EXPECT_THAT(clicks, ElementsAre());
    Step(1);
    EXPECT_THAT(clicks, ElementsAre("play"));
}

TEST_F(UiSystemTest, AGamePressThatSlidesOverAButtonStaysTheGames) {
    device.Queue(2, Down, OffButtons);
    // The owner is settled where the press goes down, not where it moves or ends. Frame 2 gives it
    // to the game, so the release over the button in frame 4 is still the game's and makes no
    // click.
    device.Queue(3, Move, OnPlay);
    device.Queue(4, Up, OnPlay);
    Step(4);
    EXPECT_THAT(readings, ElementsAre("1: (0, 0)", "2: down held (100, 100)", "3: held (540, 960)",
                                      "4: up (540, 960)"));
    EXPECT_THAT(clicks, ElementsAre());
}

TEST_F(UiSystemTest, APressAndReleaseWithinOneFrameOnAButtonIsAClickTheGameNeverSees) {
    device.Queue(2, Down, OnPlay);
    device.Queue(2, Up, OnPlay);
    Step(2);
    EXPECT_THAT(readings, ElementsAre("1: (0, 0)", "2: (0, 0)"));
    EXPECT_THAT(clicks, ElementsAre("play"));
}

TEST_F(UiSystemTest, TheGameSeesItsReleaseButNotANewPressOnAButtonInTheSameFrame) {
    device.Queue(2, Down, OffButtons);
    device.Queue(3, Up, OffButtons);
    // Frame 3 carries two events with different owners: the game gets the release at (100, 100),
    // the UI the new press. The game must not see the pointer jump to the button, so frame 4 still
    // reads (100, 100).
    device.Queue(3, Down, OnPlay);
    device.Queue(4, Up, OnPlay);
    Step(4);
    EXPECT_THAT(readings,
                ElementsAre("1: (0, 0)", "2: down held (100, 100)", "3: up (100, 100)", "4: (100, 100)"));
    EXPECT_THAT(clicks, ElementsAre("play"));
}

TEST_F(UiSystemTest, AFingerDownBeforeInputStartedIsTheGamesEvenOnAButton) {
    // Frame 0 lies before the first step, so frame 1 finds the pointer already held, without a
    // down for the UI to claim. The release on the button in frame 2 therefore completes no click.
    device.Queue(0, Down, OnPlay);
    device.Queue(2, Up, OnPlay);
    Step(2);
    EXPECT_THAT(readings, ElementsAre("1: held (540, 960)", "2: up (540, 960)"));
    EXPECT_THAT(clicks, ElementsAre());
}

TEST_F(UiSystemTest, TheTopmostCanvasIsOfferedThePressFirst) {
    // Popup is created before Backdrop although it sorts above it, so creation order cannot give
    // the expected result. Canvases() runs from the lowest sort order to the highest, here -5, 0,
    // 5, and the press is offered from the back of that list.
    AddCanvas("Popup", 5, "popup");
    AddCanvas("Backdrop", -5, "backdrop");
    device.Queue(2, Down, OnPlay);
    device.Queue(3, Up, OnPlay);
    Step(3);
    EXPECT_THAT(clicks, ElementsAre("popup"));
    ASSERT_EQ(ui.Canvases().size(), 3u);
    EXPECT_EQ(ui.Canvases().front()->SortOrder(), -5);
    EXPECT_EQ(ui.Canvases().back()->SortOrder(), 5);
}

// A banner's canvas covers the bottom 150: the canvases under it lay out in the screen above
// the strip, those over it in the whole screen, and all of them again once it is gone.
TEST_F(UiSystemTest, CanvasesUnderOneCoveringTheBottomKeepAboveItsStrip) {
    Canvas& footer = AddCanvas("Footer", -5, "footer");
    // Anchored and pivoted at the bottom centre, the footer button normally spans y 0 to 100. Its
    // rect is replaced so that it rests on the lower edge, where a covered strip must push it up.
    footer.Screen().Tree()[footer.Screen().Tree().Find("play")].rect =
        At({0.5f, 0.0f}, {0, 0}, {300, 100}, {0.5f, 0.0f});
    Canvas& banner = AddCanvas("Banner", 10, "banner");
    Canvas& popup = AddCanvas("Popup", 20, "popup");
    const auto placed = [](const Canvas& shown) {
        const UiScreen& screen = shown.Screen();
        return screen.Layout()[screen.Tree().Find("play")].placement.ScreenRect();
    };
    const Rect2 whole{{390, 810}, {690, 1110}};
    banner.CoverBottom(150.0f);
    Step(1);
    // The strip lifts the lower edge of the layout from 0 to 150, so the footer button moves to y
    // 150 to 250. The centred button gets its middle at (150 + 1920) / 2 = 1035 and spans 885 to
    // 1185. The banner itself and the popup above it keep the full screen and its centre, 960.
    EXPECT_EQ(placed(footer), (Rect2{{390, 150}, {690, 250}}));
    EXPECT_EQ(placed(*canvas), (Rect2{{390, 885}, {690, 1185}})) << "centred in what is left";
    EXPECT_EQ(placed(banner), whole);
    EXPECT_EQ(placed(popup), whole);
    // A press in the strip finds nothing of the footer there any more.
    device.Queue(2, Down, {540.0f, 50.0f});
    device.Queue(3, Up, {540.0f, 50.0f});
    Step(2);
    EXPECT_THAT(clicks, ElementsAre());

    // The strip has to end in two ways: when the canvas covering it is switched off, and when that
    // canvas is active again but covers 0. The second case sets the 0 before the frame runs, so
    // the old 150 is not laid out again.
    banner.Object().SetActive(false);
    Step(1);
    EXPECT_EQ(placed(footer), (Rect2{{390, 0}, {690, 100}}));
    EXPECT_EQ(placed(*canvas), whole);
    banner.Object().SetActive(true);
    banner.CoverBottom(0.0f);
    Step(1);
    EXPECT_EQ(placed(footer), (Rect2{{390, 0}, {690, 100}}));
}

TEST_F(UiSystemTest, ACanvasSwitchedOffTakesNothing) {
    canvas->Object().SetActive(false);
    device.Queue(2, Down, OnPlay);
    device.Queue(3, Up, OnPlay);
    Step(3);
    EXPECT_THAT(readings, ElementsAre("1: (0, 0)", "2: down held (540, 960)", "3: up (540, 960)"));
    EXPECT_THAT(clicks, ElementsAre());
    EXPECT_TRUE(ui.Canvases().empty());
}

TEST_F(UiSystemTest, APressStaysTakenWhenItsCanvasGoesAway) {
    device.Queue(2, Down, OnPlay);
    device.Queue(4, Up, OnPlay);
    Step(2);
    // The canvas goes while the button is held. The rest of that press, release included, must not
    // fall through to the game as a held or up without a down, and no handler runs for a button
    // that is no longer shown.
    canvas->Object().SetActive(false);
    Step(3);
    EXPECT_THAT(readings, ElementsAre("1: (0, 0)", "2: (0, 0)", "3: (0, 0)", "4: (0, 0)", "5: (540, 960)"));
    EXPECT_THAT(clicks, ElementsAre());
}

TEST_F(UiSystemTest, APanelThatBlocksThePointerKeepsPressesFromTheGameAndFromWhatIsUnder) {
    for (const bool blocks : {true, false}) {
        Canvas& modal = AddCanvas("Modal", 5, "modal");
        // The modal canvas's own button would take the press by itself, so it is hidden and only
        // the panel is left to stop it.
        modal.Screen().Tree()[modal.Screen().Tree().Find("play")].visible = false;
        UiNode panel = Panel("dim", At({0.5f, 0.5f}, {0, 0}, {800, 800}));
        panel.blocksPointer = blocks;
        modal.Screen().Tree().Add(UiRoot, panel);
        readings.clear();
        clicks.clear();
        const int64_t frame = Frame();
        device.Queue(frame + 1, Down, OnPlay);
        device.Queue(frame + 2, Up, OnPlay);
        // The panel spans x 140 to 940 and y 560 to 1360, so (100, 100) lies outside it. A
        // blocking panel guards its own area only, and this press reaches the game.
        device.Queue(frame + 3, Down, OffButtons);
        Step(3);
        if (blocks) {
            EXPECT_THAT(readings, ElementsAre(std::to_string(frame + 1) + ": (0, 0)",
                                              std::to_string(frame + 2) + ": (0, 0)",
                                              std::to_string(frame + 3) + ": down held (100, 100)"));
            EXPECT_THAT(clicks, ElementsAre());
        } else {
            EXPECT_THAT(clicks, ElementsAre("play")) << "a plain panel lets the press through";
        }
        modal.Object().SetActive(false);
        // Ends the press begun outside the panel, so that the next round starts with the pointer
        // up. The modal canvas is switched off as well, because the next round adds one of its
        // own.
        device.Queue(Frame() + 1, Up, OffButtons);
        Step(1);
    }
}

TEST_F(UiSystemTest, TheWheelScrollsTheListUnderThePointerOnTheTopmostCanvasThatHasIt) {
    Canvas& list = AddCanvas("List", 1, "list");
    const UiId area =
        list.Screen().Tree().Add(UiRoot, ScrollArea("rows", At({0, 0}, {0, 0}, {500, 300}, {0, 0}), 0.0f));
    // Three rows of 200 in an area 300 high leave 600 - 300 = 300 to scroll, which is the largest
    // offset.
    for (int row = 0; row < 3; ++row) {
        list.Screen().Tree().Add(area, Row("row", 200.0f));
    }
    const auto offset = [&] {
        return std::get<UiScrollArea>(list.Screen().Tree()[area].behaviour).offset;
    };
    struct Case {
        const char* what;
        Vector2 at;
        float notches;
        float offset;
    };
    // The cases build on each other, as the offset carries over. One notch is 120 units and a
    // negative turn moves towards the end: -1.5 gives 180, +1 goes back to 60, a turn off the list
    // leaves 60, and -10 would give 1260 but stops at 300.
    for (const Case& c :
         {Case{"towards the end", {250, 150}, -1.5f, 180.0f}, Case{"back up", {250, 150}, 1.0f, 60.0f},
          Case{"off the list", OffButtons + Vector2{600, 600}, -1.0f, 60.0f},
          Case{"past the end", {250, 150}, -10.0f, 300.0f}}) {
        device.Queue(Frame() + 1, Move, c.at);
        ui.QueueWheel(c.notches);
        Step(1);
        EXPECT_FLOAT_EQ(offset(), c.offset) << c.what;
    }
    // A panel above that takes presses takes the wheel too.
    Canvas& modal = AddCanvas("Modal", 5, "modal");
    UiNode panel = Panel("dim", Stretched());
    panel.blocksPointer = true;
    modal.Screen().Tree().Add(UiRoot, panel);
    // The pointer still rests over the list, so without the panel this turn would bring the offset
    // down to 180. The later frame, with the panel gone, shows that the turn was dropped and not
    // held back.
    ui.QueueWheel(1.0f);
    Step(1);
    EXPECT_FLOAT_EQ(offset(), 300.0f);
    // Turns are not kept for later.
    modal.Object().SetActive(false);
    Step(1);
    EXPECT_FLOAT_EQ(offset(), 300.0f);
}

TEST_F(UiSystemTest, TypingReachesTheFocusedFieldOfAnyCanvas) {
    ScriptedTyping typing;
    ui.SetTyping(&typing, nullptr);
    Canvas& form = AddCanvas("Form", 1, "form");
    const UiId field =
        form.Screen().Tree().Add(UiRoot, TextField("name", At({0.5f, 1.0f}, {0, -100}, {600, 100}), "", 10));
    // No field has the focus when this is typed, so it is lost. Only what is typed after the tap
    // on the field, centred at y 1920 - 100 = 1820, may show up in its text.
    typing.Queue({"lost"});
    device.Queue(2, Down, {540.0f, 1820.0f});
    device.Queue(2, Up, {540.0f, 1820.0f});
    Step(2);
    typing.Queue({"Bo"});
    Step(1);
    EXPECT_EQ(form.Screen().Tree()[field].label->text, "Bo");
}

// Two fields across the top of a form canvas: the first at y 1820, the second at 1620.
class UiSystemFieldsTest : public UiSystemTest {
protected:
    UiSystemFieldsTest() {
        ui.SetTyping(&typing, nullptr);
        Canvas& form = AddCanvas("Form", 1, "form");
        formTree = &form.Screen().Tree();
        first = formTree->Add(UiRoot, TextField("first", At({0.5f, 1.0f}, {0, -100}, {600, 100}), "", 10));
        second = formTree->Add(UiRoot, TextField("second", At({0.5f, 1.0f}, {0, -300}, {600, 100}), "", 10));
        formCanvas = &form;
    }
    // A press and release on that place in the next frame, with strokes typed in that frame.
    void TapNextFrame(Vector2 at, std::vector<ScriptedTyping::Stroke> strokes = {}) {
        // Queues everything for the coming frame and then runs just that one, so strokes and tap
        // share a frame. A PointerPress among the strokes marks where the tap falls between the
        // typed pieces.
        typing.Queue(std::move(strokes));
        device.Queue(Frame() + 1, Down, at);
        device.Queue(Frame() + 1, Up, at);
        Step(1);
    }
    const std::string& Text(UiId field) const { return (*formTree)[field].label->text; }

    static constexpr Vector2 OnFirst{540.0f, 1820.0f};
    static constexpr Vector2 OnSecond{540.0f, 1620.0f};
    ScriptedTyping typing;
    Canvas* formCanvas = nullptr;
    UiTree* formTree = nullptr;
    UiId first = NoUiNode;
    UiId second = NoUiNode;
};

TEST_F(UiSystemFieldsTest, TypingAroundAPressInOneFrameGoesToTheFieldFocusedAtItsTime) {
    using Press = ScriptedTyping::PointerPress;
    TapNextFrame(OnFirst);
    // One slow frame holds the end of a name, the press on the next field and what follows.
    TapNextFrame(OnSecond, {"Al", Press{}, "Bo"});
    EXPECT_EQ(Text(first), "Al");
    EXPECT_EQ(Text(second), "Bo");
    // A press off the fields: what came before it still lands, what came after goes nowhere.
    TapNextFrame(OffButtons, {"x", Press{}, "y"});
    EXPECT_EQ(Text(second), "Box");
    EXPECT_FALSE(ui.WantsTyping());
    typing.Queue({"z"});
    Step(1);
    EXPECT_EQ(Text(first) + Text(second), "AlBox");
}

TEST_F(UiSystemFieldsTest, ThePlaceOfAPressTellsAheadWhetherItFocusesAField) {
    // No press is queued in this test: FocusesFieldAt only answers what a press would do.
    Step(1);
    EXPECT_TRUE(ui.FocusesFieldAt(OnFirst));
    EXPECT_TRUE(ui.FocusesFieldAt(OnSecond));
    EXPECT_FALSE(ui.FocusesFieldAt(OnPlay)) << "a button";
    EXPECT_FALSE(ui.FocusesFieldAt(OffButtons));
    // Under a panel of a canvas above that takes presses, the field would not get this one.
    Canvas& modal = AddCanvas("Modal", 5, "modal");
    // Covers y 1770 to 1870, the height of the first field, and is wider than it. The second field
    // spans 1570 to 1670 and stays free.
    UiNode panel = Panel("dim", At({0.5f, 1.0f}, {0, -100}, {800, 100}));
    panel.blocksPointer = true;
    modal.Screen().Tree().Add(UiRoot, panel);
    Step(1);
    EXPECT_FALSE(ui.FocusesFieldAt(OnFirst));
    EXPECT_TRUE(ui.FocusesFieldAt(OnSecond));
}

TEST_F(UiSystemFieldsTest, AFieldLosesTheFocusWithItsPanelOrItsCanvas) {
    TapNextFrame(OnFirst);
    EXPECT_TRUE(ui.WantsTyping());
    (*formTree)[first].visible = false;
    Step(1);
    EXPECT_FALSE(ui.WantsTyping()) << "hidden";
    (*formTree)[first].visible = true;
    TapNextFrame(OnFirst);
    // No frame runs between switching the canvas off and the check, so the focus has to be gone at
    // once. Switching it on again does not bring the focus back, which is why "lost" leaves the
    // field empty.
    formCanvas->Object().SetActive(false);
    EXPECT_FALSE(ui.WantsTyping()) << "switched off";
    formCanvas->Object().SetActive(true);
    typing.Queue({"lost"});
    Step(1);
    EXPECT_FALSE(ui.WantsTyping()) << "shown again";
    EXPECT_EQ(Text(first), "");
}

TEST_F(UiSystemTest, AnActionGoesToTheTopmostCanvasThatTakesItAndItsHandlerRunsInThatFrame) {
    const auto answer = [](Canvas& on, std::optional<UiAction> action) {
        UiTree& tree = on.Screen().Tree();
        std::get<UiButton>(tree[tree.Find("play")].behaviour).action = action;
    };
    // Empties the log first, so each call returns only the handlers that ran in the single frame
    // after the action was queued.
    const auto act = [&](UiAction action) {
        clicks.clear();
        ui.QueueAction(action);
        Step(1);
        return clicks;
    };
    answer(*canvas, UiAction::Back);
    Canvas& over = AddCanvas("Over", 5, "over");
    EXPECT_THAT(act(UiAction::Back), ElementsAre("play")) << "the canvas above has nothing for it";
    EXPECT_THAT(act(UiAction::Confirm), ElementsAre());
    answer(over, UiAction::Back);
    EXPECT_THAT(act(UiAction::Back), ElementsAre("over"));
    // With its button hidden the upper canvas has nothing left to answer Back, so only the
    // blocking panel can keep the action from the title canvas below.
    over.Screen().Tree()[over.Screen().Tree().Find("play")].visible = false;
    UiNode panel = Panel("dim", Stretched());
    panel.blocksPointer = true;
    over.Screen().Tree().Add(UiRoot, panel);
    EXPECT_THAT(act(UiAction::Back), ElementsAre()) << "a modal panel keeps it from the canvases under it";
    over.Object().SetActive(false);
    EXPECT_THAT(act(UiAction::Back), ElementsAre("play"));
}

TEST_F(UiSystemTest, TheDrawListIsBuiltAgainWhenTheAtlasIsRefilledOnTheWay) {
    FontSet fonts;
    fonts.Set(FontRole::Label, std::make_unique<FakeFont>());
    GlyphCache glyphs(std::move(fonts), 40); // room for eight 8 × 16 glyphs
    const auto label = [](Canvas& shown, std::string text) {
        UiNode node = Panel("text", Stretched());
        node.label = UiLabel{std::move(text), FontRole::Label, 32.0f};
        return shown.Screen().Tree().Add(UiRoot, node);
    };
    Canvas& lower = AddCanvas("Lower", 1, "lower");
    const UiId lowerText = label(lower, "abcdefgh");
    UiDrawList out;
    ui.BuildDrawList(glyphs, out);
    // Lower now needs 2 glyphs and Upper 6, which together just fill the room for eight. The old
    // atlas is still full of a to h, so h and b are found there before i forces the refill and
    // moves them. Quads already made for the lower canvas would then point at the wrong places,
    // hence the second build.
    lower.Screen().Tree()[lowerText].label->text = "hb";
    label(AddCanvas("Upper", 2, "upper"), "ijklmn"); // no room left for these without a refill
    ui.BuildDrawList(glyphs, out);
    EXPECT_EQ(glyphs.Refills(), 1u);
    ASSERT_EQ(out.Quads().size(), 8u);
    // The lower canvas first, its glyphs where the refilled atlas has them.
    EXPECT_EQ(out.Quads()[0].uv, glyphs.Glyph(FontRole::Label, 'h', 32).uv);
    EXPECT_EQ(out.Quads()[1].uv, glyphs.Glyph(FontRole::Label, 'b', 32).uv);
    EXPECT_EQ(out.Quads()[7].uv, glyphs.Glyph(FontRole::Label, 'n', 32).uv);
    // Looking the glyphs up above must not refill the atlas either, or the places compared would
    // come from different fillings.
    EXPECT_EQ(glyphs.Refills(), 1u);
}

} // namespace
} // namespace Engine
