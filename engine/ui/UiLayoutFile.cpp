/*
 * Turns layout JSON into one UiTree per screen, rejecting bad data as it reads. ReadLayout takes
 * the palette first, then the styles, whose colours may name palette entries, then the screens,
 * whose elements may use both. For each screen a ScreenReader copies an element's style, lays the
 * element's own fields over it, checks the result and adds it to the tree before its children. The
 * names of full notes are looked up only once the whole screen is in the tree.
 */
#include "engine/ui/UiLayoutFile.h"

#include "engine/content/JsonFile.h"
#include "engine/ui/UiElementFields.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Engine {
namespace {

UiPalette ReadPalette(JsonRecord& root) {
    UiPalette palette;
    std::optional<JsonRecord> record = root.ReadRecord("palette");
    if (!record) {
        return palette;
    }
    for (const std::string& name : record->FieldNames(UiPaletteBound)) {
        std::string text;
        record->Read(name, text);
        // Only hex text passes here, so a palette entry cannot be defined by the name of another.
        const std::optional<Color> color = ParseHexColor(text);
        if (!color) {
            record->Fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
        }
        palette.emplace(name, *color);
    }
    record->RefuseUnknownFields();
    return palette;
}

// A style is an element's own fields without a name, a style or children: the look and place
// an element starts from.
using UiStyles = std::map<std::string, UiNode, std::less<>>;

// Each style starts from a default UiNode, so styles do not build on one another. CheckUiElement
// is not run on them here: a style may be incomplete, such as an icon image whose icon each
// element supplies.
UiStyles ReadStyles(JsonRecord& root, const UiPalette& palette) {
    UiStyles styles;
    std::optional<JsonRecord> record = root.ReadRecord("styles");
    if (!record) {
        return styles;
    }
    for (const std::string& name : record->FieldNames(UiStylesBound)) {
        JsonRecord style = *record->ReadRecord(name);
        UiNode node;
        ReadUiElementFields(style, palette, node);
        style.RefuseUnknownFields();
        styles.emplace(name, std::move(node));
    }
    record->RefuseUnknownFields();
    return styles;
}

// Reads the elements of one screen into its tree, depth first so that a parent is in the
// tree before its children; the count is checked before an element's children are read, so
// it bounds the nesting too.
class ScreenReader {
public:
    // Keeps references and a view, so the file name, palette, styles and tree must outlive the
    // reader. The names, notes and count belong to one screen, which is why ReadLayout makes a new
    // reader for each.
    ScreenReader(std::string_view file, const UiPalette& colors, const UiStyles& looks, UiTree& into)
        : fileName(file), palette(colors), styles(looks), tree(into) {}

    void ReadElements(std::vector<JsonRecord> records, UiId parent) {
        for (JsonRecord& element : records) {
            // The count runs over the whole screen, not one list of children: with a bound of 300,
            // the 300th element passes and the 301st throws.
            if (++elements > UiElementsPerScreenBound.most) {
                throw ContentError(fileName, element.Path(),
                                   "one element more than the screen may have: " +
                                       AboveTheBound(UiElementsPerScreenBound));
            }
            UiNode node = StartingNode(element);
            ReadName(element, node.name);
            ReadUiElementFields(element, palette, node);
            CheckUiElement(element, node);
            std::vector<JsonRecord> children = element.ReadRecords("children", UiElementsPerScreenBound);
            element.RefuseUnknownFields();
            if (const auto* field = std::get_if<UiTextField>(&node.behaviour);
                field && !field->fullNote.empty()) {
                // Kept for CheckFullNotes, because the note may be an element read later. The name
                // must be copied before node is moved into the tree below.
                notes.push_back({element.Path() + ".textField.fullNote", field->fullNote});
            }
            ReadElements(std::move(children), tree.Add(parent, std::move(node)));
        }
    }

    // Once every element of the screen is read: each text field's note is one of them.
    void CheckFullNotes() const {
        for (const auto& [where, name] : notes) {
            if (tree.Find(name) == NoUiNode) {
                throw ContentError(fileName, where,
                                   "no element of this screen is named \"" + name +
                                       "\" (the note shown while the field is full)");
            }
        }
    }

private:
    // Gives a default node when no style is named, otherwise a copy of the style, so that an
    // element's own fields do not change what other elements start from.
    UiNode StartingNode(JsonRecord& element) const {
        std::string name;
        element.Read("style", name);
        if (!element.Has("style")) {
            return {};
        }
        const auto style = styles.find(name);
        if (style == styles.end()) {
            std::vector<std::string> known;
            for (const auto& [styleName, node] : styles) {
                known.push_back(styleName);
            }
            element.FailNotOneOf("style", "style", name, known);
        }
        return style->second;
    }

    void ReadName(JsonRecord& element, std::string& name) {
        element.Read("name", name);
        // Unnamed elements skip the check, so a screen may hold many of them.
        if (!name.empty() && !names.insert(name).second) {
            element.Fail("name",
                         "\"" + name +
                             "\" is given twice in this screen; the screen finds its elements by name");
        }
    }

    std::string_view fileName;
    const UiPalette& palette;
    const UiStyles& styles;
    UiTree& tree;
    std::set<std::string> names;
    // The text fields' full notes: where each is named, and the name.
    std::vector<std::pair<std::string, std::string>> notes;
    int64_t elements = 0;
};

UiLayoutFile ReadLayout(const JsonFile& json) {
    JsonRecord root = json.Root();
    const UiPalette palette = ReadPalette(root);
    const UiStyles styles = ReadStyles(root, palette);
    UiLayoutFile layout{json.FileName(), {}};
    if (std::optional<JsonRecord> screens = root.ReadRecord("screens")) {
        for (const std::string& name : screens->FieldNames(UiScreensBound)) {
            JsonRecord screen = *screens->ReadRecord(name);
            UiTree tree;
            ScreenReader reader(json.FileName(), palette, styles, tree);
            reader.ReadElements(screen.ReadRecords("elements", UiElementsPerScreenBound), UiRoot);
            reader.CheckFullNotes();
            screen.RefuseUnknownFields();
            // The tree is moved out only after the reader has finished, since the reader works on
            // it by reference.
            layout.screens.emplace(name, std::move(tree));
        }
        screens->RefuseUnknownFields();
    }
    root.RefuseUnknownFields();
    return layout;
}

} // namespace

UiLayoutFile LoadUiLayoutFile(const std::filesystem::path& file) {
    return ReadLayout(JsonFile::Load(file));
}

UiLayoutFile ParseUiLayoutFile(std::string_view text, std::string fileName) {
    return ReadLayout(JsonFile::Parse(text, std::move(fileName)));
}

} // namespace Engine
