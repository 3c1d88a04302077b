#pragma once

#include "engine/core/BackendSlot.h"
#include "engine/input/InputBackend.h"
#include "engine/input/UiAction.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiDrawList.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

class Canvas;

// The UI's turn at the input, ahead of the game. The host adds it to the runtime right after
// the device pointer (a mouse and touch, a script, the bot) and installs it with Input::Use,
// so the game reads the pointer through it. Until the host installs one, UiSystem::Current is
// an idle system that no canvas joins and that hears no wheel or action. At each poll it lays the canvases
// out for the screen, offers every press to them, topmost first, and hands the game only what they do not
// take: a press that lands on an interactive element belongs to the UI until it is released,
// and the game sees neither its down, its hold, its moves nor its up. A press the game has
// is never taken by the UI, even when it slides over a button.
class UiSystem final : public InputBackend {
public:
    explicit UiSystem(const InputBackend& device);
    ~UiSystem() override;

    // The system canvases join when they are enabled.
    [[nodiscard]] static BackendSlot<UiSystem>::Scope Use(UiSystem& system) { return slot.Use(system); }
    static UiSystem& Current() { return slot.Current(); }

    // Where typing and pasting come from (either may be nullptr).
    void SetTyping(TextInputSource* source, const Clipboard* clipboard);
    // Wheel notches turned since the last poll (positive: away from the user, towards the top
    // of a list). The next poll hands them to the topmost canvas with an interactive element
    // at the pointer's position; the game never hears the wheel.
    void QueueWheel(float notches);
    // An action (Back, Confirm) of a key or a system gesture. The next poll hands each to the
    // topmost canvas that takes it (UiScreen::Act), so a modal panel keeps it from the canvases
    // under it; the game never hears it.
    void QueueAction(UiAction action);
    // A text field has the keyboard focus: the host asks the platform for typed text only then.
    bool WantsTyping() const;
    // A press at a screen point would focus a text field, as the canvases were last laid out:
    // the host may start the platform's text input at the press, before the keys typed right
    // after it are read.
    bool FocusesFieldAt(const Vector2& at) const;
    // The focused text field's text; nullptr when no field has the focus.
    const std::string* FocusedText() const;
    // The platform's typing ended (its keyboard closed, say): no field keeps the focus.
    void EndTyping();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // The canvases on show in drawing order: the lowest sort order first.
    std::span<Canvas* const> Canvases() const { return canvases; }
    // Lays the canvases out again (their handlers may have changed them since the poll) and
    // rebuilds out from them in drawing order; once more when the atlas had to be refilled on
    // the way, since the glyph places taken before then are stale. It starts the glyphs' frame
    // (their raster budget).
    void BuildDrawList(GlyphCache& glyphs, UiDrawList& out);
    // The pointer's current press belongs to the UI.
    bool PressTaken() const { return taken; }

private:
    void ReadEvents(PointerState& game) override;
    void Press(PointerState& game, const Vector2& at);
    void Release(PointerState& game, const Vector2& at);
    void HandOverTyping(TypingSpan span);
    void HandOverWheel(const Vector2& at);
    // Lays every canvas out for the screen, each above the strips the canvases over it cover.
    void LayOutCanvases();
    void HandOverActions();

    struct NothingJoins {};
    UiSystem(const InputBackend& device, NothingJoins);
    static UiSystem& Idle();

    static inline constinit BackendSlot<UiSystem> slot{&Idle};

    const InputBackend& device;
    TextInputSource* typing = nullptr;
    const Clipboard* clipboard = nullptr;
    std::vector<Canvas*> canvases;
    Canvas* owner = nullptr; // the canvas that took the current press, while it is on show
    bool taken = false;
    bool deviceHeld = false; // the device's pointer at the end of the last poll
    float wheelNotches = 0.0f;
    std::vector<UiAction> actions; // queued since the last poll
    bool takesCanvases = true;
};

} // namespace Engine
