/*
 * Reads a UI element's properties from its JSON record into a node and reports values out of range
 * by field. ReadUiElementFields handles the rectangle and the general fields first, then the
 * nested image, label and behaviour records. Each nested record is read into a copy of what the
 * node already has, or into a default, and the copy is stored once its checks are done, so a
 * record can build on an earlier one. CheckUiElement is a separate step on the resulting node, for
 * rules that join several properties.
 */
#include "engine/ui/UiElementFields.h"

#include "engine/ui/IconCodes.h"

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A word of the JSON format and the enum value it stands for; ReadNamed searches arrays of these
// and also lists their names in its error.
template <class Enum>
struct NamedValue {
    std::string_view name;
    Enum value;
};

constexpr std::array shapeNames{NamedValue<ImageShape>{"solid", ImageShape::Solid},
                                NamedValue<ImageShape>{"rounded", ImageShape::Rounded},
                                NamedValue<ImageShape>{"circle", ImageShape::Circle},
                                NamedValue<ImageShape>{"icon", ImageShape::Icon}};
// Icons are images; a label's text is in one of the two text faces.
constexpr std::array fontNames{NamedValue<FontRole>{"display", FontRole::Display},
                               NamedValue<FontRole>{"label", FontRole::Label}};
constexpr std::array alignNames{NamedValue<HorizontalAlign>{"left", HorizontalAlign::Left},
                                NamedValue<HorizontalAlign>{"center", HorizontalAlign::Center},
                                NamedValue<HorizontalAlign>{"right", HorizontalAlign::Right}};
constexpr std::array verticalAlignNames{NamedValue<VerticalAlign>{"top", VerticalAlign::Top},
                                        NamedValue<VerticalAlign>{"middle", VerticalAlign::Middle},
                                        NamedValue<VerticalAlign>{"bottom", VerticalAlign::Bottom}};
constexpr std::array actionNames{NamedValue<UiAction>{"back", UiAction::Back},
                                 NamedValue<UiAction>{"confirm", UiAction::Confirm}};

// The longest text a text field takes.
constexpr int32_t MostCharacters = 1000;

// Sets value to the one whose name matches exactly, case included, and leaves it alone when the
// field is absent. The kind is only for the error's wording.
template <class Enum, std::size_t N>
void ReadNamed(JsonRecord& record, std::string_view field, std::string_view kind,
               const std::array<NamedValue<Enum>, N>& names, Enum& value) {
    std::string name;
    record.Read(field, name);
    if (!record.Has(field)) {
        return;
    }
    // Collected while searching, so the list is complete just when no name has matched.
    std::vector<std::string> allowed;
    for (const NamedValue<Enum>& entry : names) {
        if (entry.name == name) {
            value = entry.value;
            return;
        }
        allowed.emplace_back(entry.name);
    }
    record.FailNotOneOf(field, kind, name, allowed);
}

// Both bounds are allowed; a NaN fails the comparisons and counts as outside.
bool Within(float value, float least, float most) {
    return value >= least && value <= most;
}

// A number as a designer writes it: 0.4, not 0.400000.
std::string NumberText(float value) {
    // A stream prints six significant digits by default and no trailing zeros.
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string PairText(const Vector2& pair) {
    return "[" + NumberText(pair.x) + ", " + NumberText(pair.y) + "]";
}

// A pair whose components both lie in 0..1: anchors and pivots, fractions of a rectangle.
void ReadFractions(JsonRecord& record, std::string_view field, Vector2& value) {
    record.Read(field, value);
    if (!Within(value.x, 0.0f, 1.0f) || !Within(value.y, 0.0f, 1.0f)) {
        record.Fail(field, "expected [x, y], each from 0 to 1, got " + PairText(value));
    }
}

// The check runs on whatever value holds after the read, so a starting value out of range is
// reported as well.
void ReadFraction(JsonRecord& record, std::string_view field, float& value) {
    record.Read(field, value);
    if (!Within(value, 0.0f, 1.0f)) {
        record.Fail(field, "must be from 0 to 1, got " + NumberText(value));
    }
}

// The order matters: the anchors must be final before they are compared with each other, and
// before the size is judged by them.
void ReadRect(JsonRecord& record, UiRect& rect) {
    if (record.Has("anchor") && (record.Has("anchorMin") || record.Has("anchorMax"))) {
        record.Fail("anchor", "give anchor (both corners at one point) or anchorMin and anchorMax, not both");
    }
    // Read into a local, as storing it without the Has check would collapse stretched anchors: a
    // node from (0, 0) to (1, 1) would end with both corners at (0, 0) though its record never
    // mentions anchor.
    Vector2 anchor = rect.anchorMin;
    ReadFractions(record, "anchor", anchor);
    if (record.Has("anchor")) {
        rect.anchorMin = anchor;
        rect.anchorMax = anchor;
    }
    ReadFractions(record, "anchorMin", rect.anchorMin);
    ReadFractions(record, "anchorMax", rect.anchorMax);
    // Compared after both reads, because a record may give one corner alone: an anchorMin of [0.6,
    // 0] is refused over an anchorMax of (0.5, 0.5) the node already had.
    if (rect.anchorMin.x > rect.anchorMax.x || rect.anchorMin.y > rect.anchorMax.y) {
        record.Fail("anchorMax", PairText(rect.anchorMax) + " lies below anchorMin " +
                                     PairText(rect.anchorMin) + " in x or y");
    }
    ReadFractions(record, "pivot", rect.pivot);
    record.Read("position", rect.anchoredPosition);
    record.Read("size", rect.size);
    // With the anchors apart the size is added to the anchored span, so a negative one insets it.
    if ((rect.anchorMin.x == rect.anchorMax.x && rect.size.x < 0.0f) ||
        (rect.anchorMin.y == rect.anchorMax.y && rect.size.y < 0.0f)) {
        record.Fail("size", "must be 0 or more where the anchors meet, got " + PairText(rect.size));
    }
    record.Read("scale", rect.scale);
}

void ReadImage(JsonRecord& record, const UiPalette& palette, UiImage& image) {
    ReadNamed(record, "shape", "shape", shapeNames, image.shape);
    ReadUiColor(record, "color", palette, image.tint);
    record.Read("cornerRadius", image.cornerRadius);
    if (image.cornerRadius < 0.0f) {
        record.Fail("cornerRadius", "must be 0 or more, got " + NumberText(image.cornerRadius));
    }
    std::string name;
    record.Read("icon", name);
    // An icon does not set the shape; CheckUiElement later demands that the two agree.
    if (record.Has("icon")) {
        const std::optional<char32_t> codepoint = IconCodepoint(name);
        if (!codepoint) {
            std::vector<std::string> known;
            for (const IconCode& icon : IconCodes()) {
                known.emplace_back(icon.name);
            }
            record.FailNotOneOf("icon", "icon", name, known);
        }
        // Read without another check, so this line relies on FailNotOneOf not returning.
        image.icon = *codepoint;
    }
    ReadFraction(record, "fill", image.fill);
    // Comes after the last read here as in the other nested readers; a new field has to be read
    // above it.
    record.RefuseUnknownFields();
}

void ReadShadow(JsonRecord& record, const UiPalette& palette, TextShadow& shadow) {
    ReadUiColor(record, "color", palette, shadow.color);
    // Set only when given, since the mere presence of an alternative lets ShadowColor in
    // UiDrawBuilder.cpp choose it over the main colour.
    if (record.Has("alternativeColor")) {
        // Starts from the alternative already there, or else from the main colour read just above.
        Color alternative = shadow.alternativeColor.value_or(shadow.color);
        ReadUiColor(record, "alternativeColor", palette, alternative);
        shadow.alternativeColor = alternative;
    }
    record.Read("offset", shadow.offset);
    record.Read("outline", shadow.outline);
    if (shadow.outline < 0.0f) {
        record.Fail("outline", "must be 0 or more, got " + NumberText(shadow.outline));
    }
    record.RefuseUnknownFields();
}

void ReadLabel(JsonRecord& record, const UiPalette& palette, UiLabel& label) {
    record.Read("text", label.text);
    ReadNamed(record, "font", "font", fontNames, label.font);
    record.Read("size", label.size);
    // Written as a negation so that a NaN is refused too, which size <= 0 would let through.
    if (!(label.size > 0.0f)) {
        record.Fail("size", "must be above 0, got " + NumberText(label.size));
    }
    ReadUiColor(record, "color", palette, label.color);
    ReadNamed(record, "align", "alignment", alignNames, label.horizontal);
    ReadNamed(record, "verticalAlign", "alignment", verticalAlignNames, label.vertical);
    record.Read("ellipsis", label.ellipsis);
    if (std::optional<JsonRecord> shadow = record.ReadRecord("shadow")) {
        // Starting from the label's present shadow lets a record change its offset, say, and keep
        // its colours.
        TextShadow read = label.shadow.value_or(TextShadow{});
        ReadShadow(*shadow, palette, read);
        label.shadow = read;
    }
    record.Read("padding", label.padding);
    if (label.padding.x < 0.0f || label.padding.y < 0.0f) {
        record.Fail("padding", "must be 0 or more in x and y, got " + PairText(label.padding));
    }
    record.Read("shrinkToFit", label.shrinkToFit);
    record.RefuseUnknownFields();
}

void ReadButton(JsonRecord& record, UiButton& button) {
    record.Read("handler", button.handler);
    // Looks at the result, not at the field's presence, so a handler the node already had is
    // enough.
    if (button.handler.empty()) {
        record.Fail("handler", "a button names the handler it calls");
    }
    if (record.Has("action")) {
        // Back is only a starting value: the field is present here, so ReadNamed either replaces
        // it or reports the name.
        UiAction action = UiAction::Back;
        ReadNamed(record, "action", "action", actionNames, action);
        button.action = action;
    }
    record.RefuseUnknownFields();
}

void ReadTextField(JsonRecord& record, UiTextField& field) {
    // Signed for the reading, so that -1 is reported as -1; as a size_t it would wrap to a huge
    // number. The cast back comes after the range check for the same reason.
    int32_t most = static_cast<int32_t>(field.maxCharacters);
    record.Read("maxCharacters", most);
    if (most < 1 || most > MostCharacters) {
        record.Fail("maxCharacters",
                    "must be from 1 to " + std::to_string(MostCharacters) + ", got " + std::to_string(most));
    }
    field.maxCharacters = static_cast<size_t>(most);
    record.Read("fullNote", field.fullNote);
    record.RefuseUnknownFields();
}

void ReadScrollArea(JsonRecord& record, UiScrollArea& area) {
    record.Read("spacing", area.spacing);
    if (area.spacing < 0.0f) {
        record.Fail("spacing", "must be 0 or more, got " + NumberText(area.spacing));
    }
    record.Read("wheelStep", area.wheelStep);
    if (!(area.wheelStep > 0.0f)) {
        record.Fail("wheelStep", "must be above 0, got " + NumberText(area.wheelStep));
    }
    record.RefuseUnknownFields();
}

// Reads the behaviour record `field` of kind Kind, starting from the node's own when it has
// that kind already; an element has one behaviour at most.
template <class Kind, class ReadKind>
void ReadBehaviour(JsonRecord& record, std::string_view field, UiNode& node, std::string_view& given,
                   ReadKind readKind) {
    std::optional<JsonRecord> behaviour = record.ReadRecord(field);
    if (!behaviour) {
        return;
    }
    // The name of the behaviour this record has given so far, empty before the first. A record
    // with button and scrollArea fails at the scrollArea, "it is a button already". What the node
    // was before does not count, so a record may turn a button into a text field.
    if (!given.empty()) {
        record.Fail(field, "an element is one of button, textField and scrollArea at most; it is a " +
                               std::string(given) + " already");
    }
    given = field;
    // Null when the node is of another kind or has no behaviour; the new one then starts from the
    // defaults, and storing it drops the old.
    const auto* own = std::get_if<Kind>(&node.behaviour);
    Kind read = own != nullptr ? *own : Kind{};
    readKind(*behaviour, read);
    node.behaviour = read;
}

} // namespace

// Takes "#RRGGBB" or "#RRGGBBAA" in either case of letters and gives nothing for other text.
// "#FF8000" becomes 255, 128 and 0 over 255, about (1, 0.502, 0).
std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    // White has alpha 1, which the six-digit form leaves as it is.
    Color color = Colors::White;
    for (std::size_t i = 1; i < text.size(); i += 2) {
        uint32_t byte = 0;
        for (const char digit : text.substr(i, 2)) {
            // 16 marks a character that is no hex digit, as real digits end at 15.
            const auto value = static_cast<uint32_t>(digit >= '0' && digit <= '9'   ? digit - '0'
                                                     : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                                                     : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                                                    : 16);
            if (value > 15) {
                return std::nullopt;
            }
            // The first digit is the high one: "80" gives 8, then 8 * 16 + 0 = 128.
            byte = byte * 16 + value;
        }
        // i runs over 1, 3, 5 and 7, so halving it gives the channels 0 to 3.
        color[static_cast<glm::length_t>(i / 2)] = static_cast<float>(byte) / 255.0f;
    }
    return color;
}

// The palette is asked first, so a palette colour whose name looks like a hex code wins over the
// code. Without the field, color stays as it was.
void ReadUiColor(JsonRecord& record, std::string_view field, const UiPalette& palette, Color& color) {
    std::string text;
    record.Read(field, text);
    if (!record.Has(field)) {
        return;
    }
    if (const auto named = palette.find(text); named != palette.end()) {
        color = named->second;
    } else if (const std::optional<Color> hex = ParseHexColor(text)) {
        color = *hex;
    } else {
        record.Fail(field,
                    "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\" or the name of a palette colour, got \"" +
                        text + "\"");
    }
}

// Unknown fields of the element's own record are not refused here, only those of the nested
// records.
void ReadUiElementFields(JsonRecord& record, const UiPalette& palette, UiNode& node) {
    ReadRect(record, node.rect);
    ReadFraction(record, "opacity", node.opacity);
    record.Read("visible", node.visible);
    record.Read("clip", node.clip);
    if (std::optional<JsonRecord> image = record.ReadRecord("image")) {
        UiImage read = node.image.value_or(UiImage{});
        ReadImage(*image, palette, read);
        node.image = read;
    }
    if (std::optional<JsonRecord> label = record.ReadRecord("label")) {
        UiLabel read = node.label.value_or(UiLabel{});
        ReadLabel(*label, palette, read);
        // Moved, since a label owns its text and the local copy is done with.
        node.label = std::move(read);
    }
    // Shared by the three calls below and fresh for each element. It views the literals passed as
    // field names, so it never dangles.
    std::string_view given;
    ReadBehaviour<UiButton>(record, "button", node, given, ReadButton);
    ReadBehaviour<UiTextField>(record, "textField", node, given, ReadTextField);
    ReadBehaviour<UiScrollArea>(record, "scrollArea", node, given, ReadScrollArea);
}

void CheckUiElement(const JsonRecord& element, const UiNode& node) {
    // An icon of 0 means that none was named. Both icon checks look at the resulting node, so
    // shape and icon may come from different records.
    if (node.image && node.image->shape == ImageShape::Icon && node.image->icon == 0) {
        element.Fail("image", "an image of shape icon names its icon");
    }
    if (node.image && node.image->shape != ImageShape::Icon && node.image->icon != 0) {
        element.Fail("image", "an image with an icon has the shape icon");
    }
    // The caret is drawn along with the label as well, so without one a focused field would show
    // neither text nor caret.
    if (std::holds_alternative<UiTextField>(node.behaviour) && !node.label) {
        element.Fail("textField", "a text field shows its text in the element's label; give it a label");
    }
}

} // namespace Engine
