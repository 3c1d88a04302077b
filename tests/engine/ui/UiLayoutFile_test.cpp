// Reading a screen layout file into element trees: what a small file becomes, and every kind of
// bad data refused with the file, the element's path and why.
#include "engine/ui/UiLayoutFile.h"

#include "engine/content/ContentError.h"
#include "engine/ui/IconCodes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::ThrowsMessage;

// A file with a palette and a style around the elements of one screen "S".
std::string Layout(const std::string& elements, const std::string& styles = "") {
    // The elements text lands inside the array of screen S, so it can hold several elements parted
    // by commas. The styles text lands right after the pill style in the same record, so it has to
    // begin with a comma of its own, as in , "box": { ... }. Left empty, pill is the only style,
    // which the unknown style case relies on when it expects the list "one of pill".
    return R"({ "palette": { "ink": "#102030" },
               "styles": { "pill": { "size": [300, 100], "image": { "shape": "rounded", "color": "ink",
                                                                    "cornerRadius": 50 } } )" +
           styles + R"( },
               "screens": { "S": { "elements": [ )" +
           elements + " ] } } }";
}

// Walks from the first child along the sibling links until NoUiNode, so the names come back in the
// tree's own order and a misplaced element shows up as well as a lost one. A node without children
// gives an empty list.
std::vector<std::string> ChildNames(const UiTree& tree, UiId parent) {
    std::vector<std::string> names;
    for (UiId child = tree.FirstChild(parent); child != NoUiNode; child = tree.NextSibling(child)) {
        names.push_back(tree[child].name);
    }
    return names;
}

// One small file holds a parent with children, a styled button, an icon, a label, a scroll area
// and a text field, so each kind of field is read at least once together with the nesting. The
// checks then follow the order of the file.
TEST(UiLayoutFileTest, ReadsElementsInOrderWithTheirPlaceLookAndButton) {
    const UiLayoutFile file = ParseUiLayoutFile(Layout(R"(
        { "name": "panel", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 200],
          "position": [0, 20], "opacity": 0.5, "clip": true,
          "children": [
            { "name": "play", "style": "pill", "anchor": [0.25, 0.5], "scale": [2, 2],
              "image": { "color": "#FF800080" }, "button": { "handler": "OnClickPlayButton", "action": "confirm" },
              "children": [ { "name": "icon", "image": { "shape": "icon", "icon": "play_arrow", "fill": 0.25 } } ] },
            { "name": "title", "visible": false,
              "label": { "text": "LEVEL: 1", "font": "display", "size": 64, "color": "ink", "align": "left",
                         "verticalAlign": "top" } }
          ] },
        { "name": "list", "scrollArea": { "spacing": 8, "wheelStep": 60 } },
        { "name": "field", "label": { "text": "" }, "textField": { "maxCharacters": 12, "fullNote": "title" } })"),
                                                "layout.json");
    // An ASSERT, since the checks below are pointless without the one screen S.
    ASSERT_EQ(file.screens.size(), 1u);
    const UiTree& tree = file.screens.at("S");
    EXPECT_THAT(ChildNames(tree, UiRoot), ElementsAre("panel", "list", "field"));
    const UiId panel = tree.Find("panel");
    // Only direct children count: icon lies one level deeper, under play, and so is missing from
    // this list. The next check finds it through its parent instead.
    EXPECT_THAT(ChildNames(tree, panel), ElementsAre("play", "title"));
    EXPECT_EQ(tree.Parent(tree.Find("icon")), tree.Find("play"));

    const UiNode& panelNode = tree[panel];
    EXPECT_EQ(panelNode.rect.anchorMin, (Vector2{0, 1}));
    EXPECT_EQ(panelNode.rect.anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(panelNode.rect.pivot, (Vector2{0.5f, 1}));
    // The size is kept as written, 0 in x included, for a panel whose anchors span the full width.
    // A size is held to be 0 or more just where the anchors meet, as the refusal cases below show.
    EXPECT_EQ(panelNode.rect.size, (Vector2{0, 200}));
    EXPECT_EQ(panelNode.rect.anchoredPosition, (Vector2{0, 20}));
    EXPECT_FLOAT_EQ(panelNode.opacity, 0.5f);
    EXPECT_TRUE(panelNode.clip);
    // The panel has children and clips, but no button, text field or scroll area of its own, and
    // that leaves it not interactive even though its child play is a button.
    EXPECT_FALSE(panelNode.Interactive());

    // The style gives the size and the image; the element's own image fields go over it.
    const UiNode& play = tree[tree.Find("play")];
    // The short form "anchor" fills both corners with the same point, so anchorMin and anchorMax
    // have to come out equal.
    EXPECT_EQ(play.rect.anchorMin, (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(play.rect.anchorMax, (Vector2{0.25f, 0.5f}));
    EXPECT_EQ(play.rect.size, (Vector2{300, 100}));
    EXPECT_EQ(play.rect.scale, (Vector2{2, 2}));
    // Stops the test before the arrows below would read an empty optional.
    ASSERT_TRUE(play.image);
    // The element's image record gives only a color, so the shape and the corner radius must
    // survive from the pill style. Replacing the whole image with the element's would lose both.
    EXPECT_EQ(play.image->shape, ImageShape::Rounded);
    EXPECT_FLOAT_EQ(play.image->cornerRadius, 50.0f);
    // The element's #FF800080 wins over the style's ink: FF is 255 / 255 = 1, and 80 is 128 in
    // decimal, giving 128 / 255 for green and for the trailing alpha pair.
    EXPECT_FLOAT_EQ(play.image->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(play.image->tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(play.image->tint.a, 128.0f / 255.0f);
    // std::get throws if the node holds another kind of behaviour, so this line checks the kind as
    // well as the handler's name.
    EXPECT_EQ(std::get<UiButton>(play.behaviour).handler, "OnClickPlayButton");
    EXPECT_EQ(std::get<UiButton>(play.behaviour).action, UiAction::Confirm);

    const UiNode& icon = tree[tree.Find("icon")];
    EXPECT_EQ(icon.image->shape, ImageShape::Icon);
    // The file gives an icon by name while the node stores its codepoint, so the expected value
    // goes through the same lookup instead of a number written here.
    EXPECT_EQ(icon.image->icon, *IconCodepoint("play_arrow"));
    EXPECT_FLOAT_EQ(icon.image->fill, 0.25f);
    EXPECT_EQ(icon.rect.size, (Vector2{100, 100})) << "the default size";

    const UiNode& title = tree[tree.Find("title")];
    EXPECT_FALSE(title.visible);
    // An element that names neither an image nor a style with one gets no image at all, not a
    // default one.
    EXPECT_FALSE(title.image);
    ASSERT_TRUE(title.label);
    EXPECT_EQ(title.label->text, "LEVEL: 1");
    EXPECT_EQ(title.label->font, FontRole::Display);
    EXPECT_FLOAT_EQ(title.label->size, 64.0f);
    // The label's color is the palette name ink, #102030, whose blue pair 30 is 48 in decimal.
    // Blue is enough to tell it from black or white.
    EXPECT_FLOAT_EQ(title.label->color.b, 48.0f / 255.0f);
    EXPECT_EQ(title.label->horizontal, HorizontalAlign::Left);
    EXPECT_EQ(title.label->vertical, VerticalAlign::Top);

    const auto& list = std::get<UiScrollArea>(tree[tree.Find("list")].behaviour);
    EXPECT_FLOAT_EQ(list.spacing, 8.0f);
    EXPECT_FLOAT_EQ(list.wheelStep, 60.0f);
    const auto& field = std::get<UiTextField>(tree[tree.Find("field")].behaviour);
    EXPECT_EQ(field.maxCharacters, 12u);
    // The note is kept as a name, not as a node id. The name has to belong to an element of the
    // same screen, and title does, although it sits under panel and not beside the field.
    EXPECT_EQ(field.fullNote, "title");
}

// Three layers meet here: defaults for plain, the outlined style, and the element's own fields
// over that style. The merge has to reach into the shadow record inside the label, not stop at the
// label.
TEST(UiLayoutFileTest, ALabelReadsItsShadowPaddingAndShrinkingOverItsStyles) {
    const UiLayoutFile file =
        ParseUiLayoutFile(Layout(R"(
        { "name": "plain", "label": { "text": "1" } },
        { "name": "level", "style": "outlined", "label": { "text": "7", "shadow": { "outline": 3 } } })",
                                 R"(, "outlined": { "label": { "padding": [20, 10], "shrinkToFit": true,
                     "shadow": { "color": "ink", "alternativeColor": "#FFFFFFE6", "offset": [0, -2], "outline": 6 } } })"),
                          "layout.json");
    const UiTree& tree = file.screens.at("S");
    // plain has no style and gives only its text, so it shows what a label holds when the optional
    // fields are left out: no shadow, no shrinking and zero padding.
    const UiLabel& plain = *tree[tree.Find("plain")].label;
    EXPECT_FALSE(plain.shadow);
    EXPECT_FALSE(plain.shrinkToFit);
    EXPECT_EQ(plain.padding, (Vector2{0, 0}));

    const UiLabel& level = *tree[tree.Find("level")].label;
    EXPECT_TRUE(level.shrinkToFit);
    EXPECT_EQ(level.padding, (Vector2{20, 10}));
    // The element's shadow record gives only the outline. Its color, alternativeColor and offset
    // below must therefore come from the style, while the outline goes from 6 to 3.
    ASSERT_TRUE(level.shadow);
    EXPECT_FLOAT_EQ(level.shadow->color.b, 48.0f / 255.0f);
    ASSERT_TRUE(level.shadow->alternativeColor);
    // The last pair of #FFFFFFE6 is the alpha: E6 is 14 * 16 + 6 = 230, over 255.
    EXPECT_FLOAT_EQ(level.shadow->alternativeColor->a, 230.0f / 255.0f);
    EXPECT_EQ(level.shadow->offset, (Vector2{0, -2}));
    EXPECT_FLOAT_EQ(level.shadow->outline, 3.0f) << "the element's own field over its style's";
}

// Joins count copies with a comma between them and none at either end, since JSON refuses a
// trailing comma. Repeated("{}", 3) gives {}, {}, {} and a count of 0 gives an empty text.
std::string Repeated(const std::string& element, int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += (i == 0 ? "" : ", ") + element;
    }
    return list;
}

// An element with one child, that one with one child, ..., depth elements in all.
std::string Nested(int depth) {
    std::string text;
    // Both loops start at 1 because the innermost {} is itself an element. Nested(3) opens two
    // wrappers, writes {} and closes two, which makes three elements. A depth of 1 gives just {}.
    for (int i = 1; i < depth; ++i) {
        text += R"({ "children": [ )";
    }
    text += "{}";
    for (int i = 1; i < depth; ++i) {
        text += " ] }";
    }
    return text;
}

// One refused file. Most texts come from Layout with a single fault in otherwise good data, so the
// expected message can only stem from that fault; the rest are whole files, for faults outside a
// screen's elements.
struct BadLayout {
    // Becomes the name of the test, so it has to be unique in the list and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    std::string text;
    // Matched as a part of the real message, so a case may leave off the end, such as a long list
    // of allowed names. The path counts elements from 0: elements[0].children[1] is the second
    // child of the first element.
    const char* message; // the place and why, after the file name
};

class UiLayoutFileRefusal : public ::testing::TestWithParam<BadLayout> {};

// The file name must open the message and the path and reason must follow somewhere after it. An
// exception of another type fails the test even with the right words, and so does a parse that
// throws nothing.
TEST_P(UiLayoutFileRefusal, NamesTheFileTheElementAndWhy) {
    const BadLayout& c = GetParam();
    EXPECT_THAT([&] { ParseUiLayoutFile(c.text, "screens.json"); },
                ThrowsMessage<ContentError>(AllOf(StartsWith("screens.json: "), HasSubstr(c.message))));
}

// The element bound of 300 is tried in three ways. A single list of 301 children is refused by its
// length, at the list. Four parents with 99 children each make 4 * 100 = 400; the first three use
// up exactly 300, so the error falls on elements[3]. A chain of 301 nested elements has no long
// list anywhere, so only the running count over the whole screen can stop it. For anchors, [0.6,
// 0] and [0.4, 1] are each in range, and only comparing the two corners refuses them.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiLayoutFileRefusal,
    ::testing::Values(
        BadLayout{
            "UnknownKey", Layout(R"({ "name": "a", "colour": "#FFFFFF" })"),
            "screens.S.elements[0].colour: unknown field; the known fields here are style, name, anchor, "
            "anchorMin, anchorMax, pivot, position, size, scale, opacity, visible, clip, image, label, "
            "button, textField, scrollArea, children"},
        BadLayout{"UnknownImageKey", Layout(R"({ "children": [{}, { "image": { "tint": "#FFFFFF" } }] })"),
                  "screens.S.elements[0].children[1].image.tint: unknown field"},
        BadLayout{"UnknownTopLevelKey", R"({ "screen": {} })", "screen: unknown field"},
        BadLayout{"WrongType", Layout(R"({ "visible": "yes" })"),
                  "screens.S.elements[0].visible: expected true or false, got string \"yes\""},
        BadLayout{"ElementNotARecord", Layout("3"), "screens.S.elements[0]: expected a record"},
        BadLayout{"ImageNotARecord", Layout(R"({ "image": "circle" })"),
                  "screens.S.elements[0].image: expected a record (a JSON object), got string"},
        BadLayout{"AnchorAboveOne", Layout(R"({ "anchorMin": [0, 1.5] })"),
                  "screens.S.elements[0].anchorMin: expected [x, y], each from 0 to 1"},
        BadLayout{"AnchorsCrossed", Layout(R"({ "anchorMin": [0.6, 0], "anchorMax": [0.4, 1] })"),
                  "screens.S.elements[0].anchorMax: [0.4, 1] lies below anchorMin [0.6, 0] in x or y"},
        BadLayout{"AnchorTwice", Layout(R"({ "anchor": [0, 0], "anchorMax": [1, 1] })"),
                  "screens.S.elements[0].anchor: give anchor (both corners at one point) or anchorMin"},
        BadLayout{"PivotBelowZero", Layout(R"({ "pivot": [-0.1, 0] })"),
                  "screens.S.elements[0].pivot: expected [x, y], each from 0 to 1, got [-0.1, 0]"},
        BadLayout{"NegativeSizeWhereAnchorsMeet", Layout(R"({ "size": [-10, 50] })"),
                  "screens.S.elements[0].size: must be 0 or more where the anchors meet"},
        BadLayout{"OpacityAboveOne", Layout(R"({ "opacity": 1.2 })"),
                  "screens.S.elements[0].opacity: must be from 0 to 1, got 1.2"},
        BadLayout{"FillAboveOne", Layout(R"({ "image": { "fill": 2 } })"),
                  "screens.S.elements[0].image.fill: must be from 0 to 1"},
        BadLayout{"NegativeCornerRadius", Layout(R"({ "image": { "cornerRadius": -4 } })"),
                  "screens.S.elements[0].image.cornerRadius: must be 0 or more"},
        BadLayout{"FontSizeZero", Layout(R"({ "label": { "size": 0 } })"),
                  "screens.S.elements[0].label.size: must be above 0"},
        BadLayout{
            "UnknownShape", Layout(R"({ "image": { "shape": "star" } })"),
            "screens.S.elements[0].image.shape: unknown shape \"star\"; expected one of solid, rounded, "
            "circle, icon"},
        BadLayout{"UnknownIcon", Layout(R"({ "image": { "shape": "icon", "icon": "rocket" } })"),
                  "screens.S.elements[0].image.icon: unknown icon \"rocket\"; expected one of play_arrow"},
        BadLayout{"IconWithoutItsName", Layout(R"({ "image": { "shape": "icon" } })"),
                  "screens.S.elements[0].image: an image of shape icon names its icon"},
        BadLayout{"IconOnACircle", Layout(R"({ "image": { "shape": "circle", "icon": "star" } })"),
                  "screens.S.elements[0].image: an image with an icon has the shape icon"},
        BadLayout{"NegativeOutline", Layout(R"({ "label": { "shadow": { "outline": -1 } } })"),
                  "screens.S.elements[0].label.shadow.outline: must be 0 or more, got -1"},
        BadLayout{"UnknownShadowField", Layout(R"({ "label": { "shadow": { "blur": 2 } } })"),
                  "screens.S.elements[0].label.shadow.blur: unknown field"},
        BadLayout{"BadShadowColour", Layout(R"({ "label": { "shadow": { "alternativeColor": "light" } } })"),
                  "screens.S.elements[0].label.shadow.alternativeColor: expected a colour"},
        BadLayout{"NegativePadding", Layout(R"({ "label": { "padding": [4, -1] } })"),
                  "screens.S.elements[0].label.padding: must be 0 or more in x and y, got [4, -1]"},
        BadLayout{"UnknownFont", Layout(R"({ "label": { "font": "title" } })"),
                  "screens.S.elements[0].label.font: unknown font \"title\"; expected one of display, label"},
        BadLayout{"UnknownAlign", Layout(R"({ "label": { "align": "middle" } })"),
                  "screens.S.elements[0].label.align: unknown alignment \"middle\"; expected one of left"},
        BadLayout{"BadColour", Layout(R"({ "image": { "color": "#12345" } })"),
                  "screens.S.elements[0].image.color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\" or the "
                  "name of a palette colour, got \"#12345\""},
        BadLayout{"BadHexDigit", Layout(R"({ "label": { "color": "#12G456" } })"),
                  "screens.S.elements[0].label.color: expected a colour"},
        BadLayout{"BadPaletteColour", R"({ "palette": { "sky": "blue" } })",
                  "palette.sky: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"blue\""},
        BadLayout{"PaletteAboveTheBound",
                  [] {
                      // Built by a lambda called on the spot, as 201 entries are too many to write
                      // out: one above the bound of 200. Every color is valid and every name
                      // differs, c0 to c200, so nothing but the count can be refused.
                      std::string colours;
                      for (int i = 0; i < 201; ++i) {
                          // The first entry goes without the leading comma. For i = 1 this appends
                          // , "c1": "#FFFFFF" to the list.
                          colours += (i == 0 ? "\"c" : ", \"c") + std::to_string(i) + "\": \"#FFFFFF\"";
                      }
                      return "{ \"palette\": { " + colours + " } }";
                  }(),
                  "palette: 201 fields are above the bound of 200 palette colours"},
        BadLayout{"UnknownStyle", Layout(R"({ "style": "pil" })"),
                  "screens.S.elements[0].style: unknown style \"pil\"; expected one of pill"},
        BadLayout{"StyleWithChildren", Layout("{}", R"(, "box": { "children": [] })"),
                  "styles.box.children: unknown field"},
        BadLayout{"BadValueInAStyle", Layout("{}", R"(, "box": { "opacity": -1 })"),
                  "styles.box.opacity: must be from 0 to 1"},
        BadLayout{"ButtonWithoutHandler", Layout(R"({ "button": {} })"),
                  "screens.S.elements[0].button.handler: a button names the handler it calls"},
        BadLayout{"TwoBehaviours",
                  Layout(R"({ "label": {}, "button": { "handler": "H" }, "textField": {} })"),
                  "screens.S.elements[0].textField: an element is one of button, textField and scrollArea at "
                  "most; it is a button already"},
        BadLayout{"TextFieldWithoutLabel", Layout(R"({ "textField": {} })"),
                  "screens.S.elements[0].textField: a text field shows its text in the element's label"},
        BadLayout{"TextFieldTooLong", Layout(R"({ "label": {}, "textField": { "maxCharacters": 0 } })"),
                  "screens.S.elements[0].textField.maxCharacters: must be from 1 to 1000, got 0"},
        BadLayout{
            "UnknownAction", Layout(R"({ "button": { "handler": "H", "action": "escape" } })"),
            "screens.S.elements[0].button.action: unknown action \"escape\"; expected one of back, confirm"},
        BadLayout{"FullNoteOfAnotherScreen",
                  Layout(R"({ "children": [{ "label": {}, "textField": { "fullNote": "full" } }] })"),
                  "screens.S.elements[0].children[0].textField.fullNote: no element of this screen is named "
                  "\"full\""},
        BadLayout{"NoWheelStep", Layout(R"({ "scrollArea": { "wheelStep": 0 } })"),
                  "screens.S.elements[0].scrollArea.wheelStep: must be above 0"},
        BadLayout{"NameTwice", Layout(R"({ "name": "a" }, { "children": [{ "name": "a" }] })"),
                  "screens.S.elements[1].children[0].name: \"a\" is given twice in this screen"},
        BadLayout{"ScreenNotARecord", R"({ "screens": { "S": [] } })",
                  "screens.S: expected a record (a JSON object), got an array"},
        BadLayout{
            "TooManyChildren", Layout(R"({ "children": [ )" + Repeated("{}", 301) + " ] }"),
            "screens.S.elements[0].children: 301 entries are above the bound of 300 elements per screen"},
        BadLayout{"TooManyElementsInAll",
                  Layout(Repeated(R"({ "children": [ )" + Repeated("{}", 99) + " ] }", 4)),
                  "screens.S.elements[3]: one element more than the screen may have: above the bound of 300 "
                  "elements per screen"},
        BadLayout{"NestedTooDeep", Layout(Nested(301)),
                  "children[0]: one element more than the screen may have"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace Engine
