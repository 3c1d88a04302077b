/*
 * Drives a UiScreen without a real window or device: pointer presses, drags and releases, wheel
 * steps, scripted typing and actions go in, and the tests look at the clicks heard, the focus, the
 * text and the scroll offset. A shared fixture builds a tree with two buttons, adds the handlers,
 * binds them and lays the screen out, in that order; two derived fixtures add a text field or a
 * scroll area and lay out again. Clicks are held until DeliverClicks, so tests read the clicked
 * text only after that call.
 */
#include "engine/ui/UiScreen.h"

#include "tests/engine/ui/ScriptedTyping.h"
#include "tests/engine/ui/UiTestTree.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Engine {
namespace {

using namespace Testing;

// With one pixel a unit, the points below follow from the anchors: play sits at the middle, 1080 /
// 2 = 540 and 1920 / 2 = 960, and home is 400 up from the bottom edge, as y grows upwards.
constexpr Vector2 Window{1080.0f, 1920.0f}; // one pixel a unit
constexpr Vector2 PlayAt{540.0f, 960.0f};
constexpr Vector2 HomeAt{540.0f, 400.0f};
constexpr Vector2 Nowhere{100.0f, 1800.0f};

class UiScreenTest : public ::testing::Test {
protected:
    UiScreenTest() {
        UiTree& tree = screen.Tree();
        // The order of adding matters: home comes after play and so is drawn later, which decides
        // who answers when both have the same action.
        play = tree.Add(UiRoot, Button("play", At({0.5f, 0.5f}, {0, 0}, {300, 300}), "Play"));
        home = tree.Add(UiRoot, Button("home", At({0.5f, 0.0f}, {0, 400}, {200, 200}), "Home"));
        // The handlers write to one shared text, so a test sees which buttons were clicked, how
        // often and in what order. They capture this and live in the fixture's own screen.
        screen.Handlers().Add("Play", [this] { clicked += "play "; });
        screen.Handlers().Add("Home", [this] { clicked += "home "; });
        screen.Bind();
        screen.LayOut(Window);
    }

    float Look(UiId id) const { return std::get<UiButton>(screen.Tree()[id].behaviour).look; }

    UiScreen screen;
    UiId play = NoUiNode;
    UiId home = NoUiNode;
    std::string clicked;
};

TEST_F(UiScreenTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    EXPECT_TRUE(screen.Press(PlayAt));
    // play is 300 wide, so 100 to the side of its middle is still within its half width of 150. It
    // lies in no scroll area, so the movement does not turn the press into a drag.
    screen.Drag(PlayAt + Vector2{100.0f, 0.0f});
    screen.Release(PlayAt + Vector2{100.0f, 0.0f});
    EXPECT_EQ(clicked, ""); // only delivered where game code may run
    screen.DeliverClicks();
    EXPECT_EQ(clicked, "play ");
    // A second delivery adds nothing: a click is handed out once and then forgotten.
    screen.DeliverClicks();
    EXPECT_EQ(clicked, "play ");
}

TEST_F(UiScreenTest, AReleaseElsewhereClicksNothing) {
    struct Case {
        const char* name;
        Vector2 releasedAt;
    };
    // Both cases run on the same screen, so the second also shows that the first left no press or
    // click behind.
    for (const Case& c : {Case{"off every button", Nowhere}, Case{"on another button", HomeAt}}) {
        screen.Press(PlayAt);
        screen.Release(c.releasedAt);
        screen.DeliverClicks();
        EXPECT_EQ(clicked, "") << c.name;
    }
}

TEST_F(UiScreenTest, APressOffTheButtonsIsNotTaken) {
    EXPECT_FALSE(screen.Press(Nowhere));
    screen.Release(PlayAt);
    screen.DeliverClicks();
    EXPECT_EQ(clicked, "");
}

TEST_F(UiScreenTest, APressedButtonShrinksAndGrowsBack) {
    screen.Press(PlayAt);
    // Half the time gives the midpoint between 1 and PressedScale, so the look moves evenly. The
    // longer step that follows must stop at PressedScale and not run past it.
    screen.Animate(UiScreen::PressLookSeconds / 2.0f);
    EXPECT_NEAR(Look(play), (1.0f + UiScreen::PressedScale) / 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Look(home), 1.0f);
    screen.Animate(1.0f);
    EXPECT_FLOAT_EQ(Look(play), UiScreen::PressedScale);
    screen.Release(PlayAt);
    screen.Animate(UiScreen::PressLookSeconds / 2.0f);
    EXPECT_NEAR(Look(play), (1.0f + UiScreen::PressedScale) / 2.0f, 1e-5f);
    screen.Animate(1.0f);
    EXPECT_FLOAT_EQ(Look(play), 1.0f);
}

TEST_F(UiScreenTest, ThePressedLookDoesNotShrinkTheHitArea) {
    screen.Press(PlayAt);
    screen.Animate(1.0f);
    // 2 units inside the half width of 150. The look has fully shrunk by now, so a hit area that
    // shrank along with it would miss this point.
    const Vector2 nearTheEdge = PlayAt + Vector2{148.0f, 0.0f};
    screen.Release(nearTheEdge);
    screen.DeliverClicks();
    EXPECT_EQ(clicked, "play ");
}

class TextFieldTest : public UiScreenTest {
protected:
    TextFieldTest() {
        // Starts with two characters and a limit of 8, which the texts in the tests below count
        // against.
        field =
            screen.Tree().Add(UiRoot, TextField("name", At({0.5f, 1.0f}, {0, -200}, {800, 120}), "Al", 8));
        screen.LayOut(Window);
    }
    void Typed(std::vector<ScriptedTyping::Stroke> strokes, const Clipboard* clipboard = nullptr) {
        typing.Queue(std::move(strokes));
        screen.ReadTyping(typing, clipboard, TypingSpan::All);
    }
    const std::string& Text() const { return screen.Tree()[field].label->text; }
    // Counted in bytes of the UTF-8 text, not in characters: after "Alex" and a two-byte letter it
    // stands at 6, the size of the string.
    size_t Caret() const { return std::get<UiTextField>(screen.Tree()[field].behaviour).caret; }

    static constexpr Vector2 FieldAt{540.0f, 1720.0f};
    UiId field = NoUiNode;
    ScriptedTyping typing;
};

TEST_F(TextFieldTest, TypingGoesToTheFieldOnlyOnceItIsFocused) {
    // Typing without a focus is dropped, not saved up: the text after the second round holds "ex"
    // once.
    Typed({"ex"});
    EXPECT_EQ(Text(), "Al");
    EXPECT_TRUE(screen.Press(FieldAt));
    screen.Release(FieldAt);
    EXPECT_EQ(screen.Focused(), field);
    Typed({"ex", "\xC3\xA9"});
    EXPECT_EQ(Text(), "Alex\xC3\xA9");
    EXPECT_EQ(Caret(), Text().size());
}

TEST_F(TextFieldTest, EditingKeysMoveTheCaretAndBackspaceRemovesACharacter) {
    screen.Press(FieldAt);
    // Step by step from "Al": DAl, then the accented letter at the end, which one Backspace
    // removes with both its bytes. Left puts the caret before the l, Backspace takes the A, x
    // gives Dxl, and Right brings the caret to the end for the exclamation mark.
    Typed({EditKey::Home, "D", EditKey::End, "\xC3\xA9", EditKey::Backspace, EditKey::Left,
           EditKey::Backspace, "x", EditKey::Right, "!"});
    EXPECT_EQ(Text(), "Dxl!");
}

TEST_F(TextFieldTest, TheLimitHoldsForTypingAndPasting) {
    screen.Press(FieldAt);
    const FixedClipboard clipboard(" cream\nsecond line");
    // "Alice" has 5 characters, so 3 of the pasted text fit: the space, c and r. Three Backspaces
    // make the same room again, and the second paste ends in the same text.
    Typed({"ice", EditKey::Paste}, &clipboard);
    EXPECT_EQ(Text(), "Alice cr");
    Typed({EditKey::Backspace, EditKey::Backspace, EditKey::Backspace, EditKey::Paste}, &clipboard);
    EXPECT_EQ(Text(), "Alice cr");
}

// A phone keyboard's text box hands over its whole text: auto-corrected, composed or pasted.
TEST_F(TextFieldTest, ReplacedTextKeepsTheFieldsRules) {
    screen.Press(FieldAt);
    // The tab is dropped from the replaced text, leaving three letters with the caret behind them.
    // The longer text below is cut to its first 8 characters, which leaves no room for the
    // exclamation mark.
    Typed({ScriptedTyping::Replacement{"Bo\tb"}});
    EXPECT_EQ(Text(), "Bob");
    EXPECT_EQ(Caret(), 3u);
    Typed({ScriptedTyping::Replacement{"Alexandra Smith"}, "!"});
    EXPECT_EQ(Text(), "Alexandr");
    Typed({ScriptedTyping::Replacement{""}, "J"});
    EXPECT_EQ(Text(), "J");
}

TEST_F(TextFieldTest, APressElsewhereTakesTheFocusAway) {
    screen.Press(FieldAt);
    EXPECT_FALSE(screen.Press(Nowhere));
    EXPECT_EQ(screen.Focused(), NoUiNode);
    Typed({"zz"});
    EXPECT_EQ(Text(), "Al");
}

TEST_F(TextFieldTest, TextSetByTheGameWhileFocusedKeepsTheCaretInside) {
    screen.Press(FieldAt);
    // The caret stood at 2, behind "Al", and is now beyond a text of size 1. It has to be pulled
    // back before the next letter goes in.
    screen.Tree()[field].label->text = "B";
    Typed({"o"});
    EXPECT_EQ(Text(), "Bo");
}

TEST_F(TextFieldTest, ItsFullNoteShowsWhileItHoldsItsMostCharacters) {
    const UiId note = screen.Tree().Add(UiRoot, Panel("full", At({0.5f, 1.0f}, {0, -300}, {800, 40})));
    screen.Tree()[note].visible = false;
    std::get<UiTextField>(screen.Tree()[field].behaviour).fullNote = "full";
    const auto shown = [&] {
        return screen.Tree()[note].visible;
    };
    const FixedClipboard clipboard("ex and more");
    screen.Press(FieldAt);
    Typed({"ice c"});
    EXPECT_FALSE(shown()) << Text();
    Typed({"Ã©"}); // one character of two bytes makes eight
    EXPECT_TRUE(shown()) << Text();
    Typed({"x"});
    EXPECT_TRUE(shown()) << "the limit still holds";
    Typed({EditKey::Backspace});
    EXPECT_FALSE(shown()) << Text();
    // The Backspace left 7 characters, so only the first pasted letter fits, at the front where
    // Home put the caret. That makes 8 again and brings the note back.
    Typed({EditKey::Home, EditKey::Paste}, &clipboard);
    EXPECT_EQ(Text(), "eAlice c");
    EXPECT_TRUE(shown());
}

TEST_F(TextFieldTest, AFocusedFieldFoundHiddenLosesTheFocusForGood) {
    screen.Focus(field);
    Typed({"!"});
    EXPECT_EQ(Text(), "Al!") << "focused as by a press, the caret at the end";
    screen.Tree()[field].visible = false;
    // The layout is where the hidden field loses its focus. Showing it again does not restore it,
    // so the later typing is dropped.
    screen.LayOut(Window);
    EXPECT_EQ(screen.Focused(), NoUiNode);
    screen.Tree()[field].visible = true;
    screen.LayOut(Window);
    Typed({"?"});
    EXPECT_EQ(Text(), "Al!");
}

TEST_F(UiScreenTest, AnActionClicksTheButtonOnShowDrawnLastThatAnswersIt) {
    UiTree& tree = screen.Tree();
    const auto answer = [&](UiId button, std::optional<UiAction> action) {
        std::get<UiButton>(tree[button].behaviour).action = action;
    };
    const auto act = [&](UiAction action) {
        // Laid out anew on each call, so that changes to visibility, opacity or the tree made just
        // before count for the action.
        screen.LayOut(Window);
        const bool taken = screen.Act(action);
        screen.DeliverClicks();
        const std::string heard = (taken ? "taken: " : "passed: ") + clicked;
        clicked.clear();
        return heard;
    };
    answer(play, UiAction::Back);
    answer(home, UiAction::Confirm);
    EXPECT_EQ(act(UiAction::Back), "taken: play ");
    EXPECT_EQ(act(UiAction::Confirm), "taken: home ");
    answer(home, UiAction::Back);
    EXPECT_EQ(act(UiAction::Back), "taken: home ");
    EXPECT_EQ(act(UiAction::Confirm), "passed: ");
    tree[home].visible = false;
    EXPECT_EQ(act(UiAction::Back), "taken: play ");
    tree[play].opacity = 0.0f;
    EXPECT_EQ(act(UiAction::Back), "passed: ") << "hidden or transparent buttons answer nothing";
    tree[play].opacity = 1.0f;
    UiNode modal = Panel("modal", Stretched());
    modal.blocksPointer = true;
    tree.Add(UiRoot, std::move(modal));
    // The action is reported as taken although no handler ran: the blocking panel swallows it.
    EXPECT_EQ(act(UiAction::Back), "taken: ") << "a panel over the buttons keeps the key from them";
}

class ScrollAreaTest : public UiScreenTest {
protected:
    ScrollAreaTest() {
        UiTree& tree = screen.Tree();
        // 500 high at the bottom left; five rows of 200 with 10 between: 1040 of content.
        area = tree.Add(UiRoot, ScrollArea("scores", At({0.0f, 0.0f}, {0, 0}, {500, 500}, {0, 0}), 10.0f));
        for (int i = 0; i < 5; ++i) {
            tree.Add(tree.Add(area, Row("row", 200.0f)), Button("row button", Stretched(), "Home"));
        }
        firstRowButton = tree.Find("row button");
        // Bound a second time, since the row buttons did not exist when the base fixture bound its
        // own. They share the Home handler, so a click on a row is heard as "home ".
        screen.Bind();
        screen.LayOut(Window);
    }
    float Offset() const { return std::get<UiScrollArea>(screen.Tree()[area].behaviour).offset; }

    UiId area = NoUiNode;
    UiId firstRowButton = NoUiNode;
};

constexpr float MostOffset = 1040.0f - 500.0f;

TEST_F(ScrollAreaTest, ADragMovesTheRowsWithThePointerWithinTheContent) {
    EXPECT_TRUE(screen.Press({250.0f, 295.0f})); // in the gap between rows: the area
    EXPECT_EQ(screen.Dragged(), area);
    screen.Drag({250.0f, 395.0f});
    EXPECT_FLOAT_EQ(Offset(), 100.0f);
    // Far beyond the end, so the offset stops at 1040 - 500 = 540. The release after it moves the
    // rows too, back to 0.
    screen.Drag({250.0f, 5000.0f});
    EXPECT_FLOAT_EQ(Offset(), MostOffset);
    screen.Release({250.0f, -4000.0f});
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
}

TEST_F(ScrollAreaTest, ThePointerDragsInTheAreasOwnUnits) {
    screen.LayOut(Window * 0.5f); // half a pixel a unit
    screen.Press({125.0f, 147.5f});
    // 50 pixels at half a pixel a unit are 100 units, the same offset as at full scale.
    screen.Drag({125.0f, 197.5f});
    EXPECT_FLOAT_EQ(Offset(), 100.0f);
}

TEST_F(ScrollAreaTest, TheWheelScrollsTheAreaUnderThePointerByItsStep) {
    EXPECT_TRUE(screen.Wheel({250.0f, 100.0f}, -2.0f)); // over a row's button: its area
    // Two steps of 120 each; a negative turn moves towards the later rows.
    EXPECT_FLOAT_EQ(Offset(), 240.0f);
    screen.LayOut(Window);
    EXPECT_TRUE(screen.Wheel({250.0f, 100.0f}, 1.0f));
    EXPECT_FLOAT_EQ(Offset(), 120.0f);
    EXPECT_TRUE(screen.Wheel({250.0f, 100.0f}, 10.0f));
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
    EXPECT_FALSE(screen.Wheel(Nowhere, -1.0f));
}

TEST_F(ScrollAreaTest, APressOnARowButtonThatMovesFarBecomesADragAndClicksNothing) {
    screen.Press({250.0f, 400.0f});
    EXPECT_EQ(screen.Pressed(), firstRowButton);
    screen.Drag({250.0f, 400.0f + UiScreen::DragThreshold - 1.0f});
    EXPECT_EQ(screen.Pressed(), firstRowButton);
    screen.Drag({250.0f, 460.0f});
    EXPECT_EQ(screen.Pressed(), NoUiNode);
    // Measured from the press at 400, not from the drag point before it, so the distance used up
    // by the threshold is not lost.
    EXPECT_FLOAT_EQ(Offset(), 60.0f); // from where the press began
    screen.Release({250.0f, 460.0f});
    screen.DeliverClicks();
    EXPECT_EQ(clicked, "");
}

TEST_F(ScrollAreaTest, AStillPressOnARowButtonClicksIt) {
    screen.Press({250.0f, 400.0f});
    screen.Release({250.0f, 405.0f});
    screen.DeliverClicks();
    EXPECT_EQ(clicked, "home ");
}

} // namespace
} // namespace Engine
