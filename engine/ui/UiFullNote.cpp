/*
 * Sets the visibility of a text field's note from the label's character count; the node must hold
 * both a UiTextField and a label.
 */
#include "engine/ui/UiFullNote.h"

#include "engine/ui/Utf8.h"

namespace Engine {

void ShowFullNote(UiTree& tree, UiId field) {
    const UiNode& node = tree[field];
    const UiTextField& textField = std::get<UiTextField>(node.behaviour);
    if (textField.fullNote.empty()) {
        return;
    }
    const UiId note = tree.Find(textField.fullNote);
    if (note != NoUiNode) {
        tree[note].visible = CountUtf8(node.label->text) >= textField.maxCharacters;
    }
}

} // namespace Engine
