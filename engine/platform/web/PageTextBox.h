#pragma once

namespace Engine {

class SdlTextInput;

// A hidden text box of the page that stands in for the focused text field, so that a phone
// opens its keyboard and what it sends (typed, composed, auto-corrected, pasted) reaches the
// field. A tap on a field focuses the box in the tap's own handler (a phone opens its keyboard
// for nothing else); the box's whole text then replaces the field's, under the field's rules,
// and the field's text is written back to the box. The box losing the focus (the keyboard
// closed, Enter) ends the entry; the field losing it blurs the box. Its keys do not reach SDL:
// the box edits itself. One a page.
class PageTextBox {
public:
    explicit PageTextBox(SdlTextInput& typing);
    PageTextBox(const PageTextBox&) = delete;
    PageTextBox& operator=(const PageTextBox&) = delete;
    ~PageTextBox();

    // Before the frame: the box's new text to the typing, or the entry's end to the UI.
    void Poll();
    // After the frame: the box follows the UI's focused field.
    void Follow();

private:
    SdlTextInput& typing;
    bool following = false;
};

} // namespace Engine
