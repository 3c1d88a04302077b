#include "engine/ui/UiSystem.h"

#include "engine/input/IdlePointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiHitTest.h"

#include <algorithm>

namespace Engine {
namespace {

// Takes the typing when no text field has the focus, so that it does not reach one later.
class NoEditor final : public TextEditor {
public:
    void Type(std::string_view /*utf8*/) override {}
    void Press(EditKey /*key*/) override {}
    void Replace(std::string_view /*utf8*/) override {}
};

bool HasFocus(const Canvas* canvas) {
    return canvas->Screen().Focused() != NoUiNode;
}

} // namespace

UiSystem::UiSystem(const InputBackend& source) : InputBackend(source.ScreenSize()), device(source) {
    // Room for the keys of a busy frame.
    actions.reserve(8);
}

UiSystem::~UiSystem() {
    for (Canvas* canvas : canvases) {
        canvas->joined = nullptr;
    }
    slot.Forget(*this);
}

UiSystem::UiSystem(const InputBackend& source, NothingJoins) : UiSystem(source) {
    takesCanvases = false;
}

UiSystem& UiSystem::Idle() {
    static const IdlePointer nothing;
    static UiSystem idle{nothing, NothingJoins{}};
    return idle;
}

void UiSystem::SetTyping(TextInputSource* source, const Clipboard* pasteFrom) {
    typing = source;
    clipboard = pasteFrom;
}

void UiSystem::QueueWheel(float notches) {
    if (takesCanvases) {
        wheelNotches += notches;
    }
}

void UiSystem::QueueAction(UiAction action) {
    if (takesCanvases) {
        actions.push_back(action);
    }
}

void UiSystem::Add(Canvas& canvas) {
    if (!takesCanvases) {
        return;
    }
    const auto above =
        std::upper_bound(canvases.begin(), canvases.end(), canvas.SortOrder(),
                         [](int order, const Canvas* other) { return order < other->SortOrder(); });
    canvases.insert(above, &canvas);
}

void UiSystem::Remove(Canvas& canvas) {
    std::erase(canvases, &canvas);
    if (owner == &canvas) {
        // The press stays the UI's until it is released; nobody hears the release.
        owner = nullptr;
    }
}

void UiSystem::LayOutCanvases() {
    float covered = 0.0f;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        (*canvas)->Screen().LayOut(ScreenSize(), covered);
        covered = std::max(covered, (*canvas)->CoveredBottom());
    }
}

void UiSystem::BuildDrawList(GlyphCache& glyphs, UiDrawList& out) {
    glyphs.BeginFrame();
    LayOutCanvases();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t refills = glyphs.Refills();
        out.Clear();
        for (const Canvas* canvas : canvases) {
            AddScreenQuads(canvas->Screen(), glyphs, out);
        }
        if (glyphs.Refills() == refills) {
            return;
        }
    }
}

void UiSystem::ReadEvents(PointerState& game) {
    Resize(device.ScreenSize());
    LayOutCanvases();
    const PointerState& pointer = device.Pointer();
    const Vector2 at = pointer.Position();
    // A press or release from before input was watched reaches the game as it came.
    if (!deviceHeld && pointer.Held() && !pointer.Down()) {
        game.ApplyUnseen({PointerAction::Down, at});
    } else if (deviceHeld && !pointer.Held() && !pointer.Up()) {
        if (!taken) {
            game.ApplyUnseen({PointerAction::Up, at});
        }
        owner = nullptr;
        taken = false;
    }
    // The game's pointer keeps still through a frame the UI had the pointer in, so the game
    // sees no move of a press it never had.
    bool uiHadPointer = taken;
    // One frame may hold the release of an earlier press, then a new press and its release.
    if (deviceHeld && pointer.Up()) {
        // Followed by a new press, the frame's position is the new press's: the game's release
        // is put where the game last saw the pointer.
        Release(game, pointer.Down() && !taken ? game.Position() : at);
    }
    if (pointer.Down()) {
        // What was typed before the press belongs to the field focused until then.
        HandOverTyping(TypingSpan::BeforePress);
        Press(game, at);
        uiHadPointer = uiHadPointer || taken;
        if (!pointer.Held()) {
            Release(game, at);
        }
    }
    if (taken && owner != nullptr && pointer.Held()) {
        owner->Screen().Drag(at);
    }
    if (!uiHadPointer) {
        game.Apply({PointerAction::Move, at});
    }
    deviceHeld = pointer.Held();
    HandOverWheel(at);
    HandOverTyping(TypingSpan::All);
    HandOverActions();
}

void UiSystem::Press(PointerState& game, const Vector2& at) {
    owner = nullptr;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (owner != nullptr) {
            (*canvas)->Screen().Unfocus();
        } else if ((*canvas)->Screen().Press(at)) {
            owner = *canvas;
        }
    }
    taken = owner != nullptr;
    if (!taken) {
        game.Apply({PointerAction::Down, at});
    }
}

void UiSystem::Release(PointerState& game, const Vector2& at) {
    if (!taken) {
        game.Apply({PointerAction::Up, at});
        return;
    }
    if (owner != nullptr) {
        owner->Screen().Release(at);
    }
    owner = nullptr;
    taken = false;
}

bool UiSystem::WantsTyping() const {
    return std::any_of(canvases.begin(), canvases.end(), HasFocus);
}

bool UiSystem::FocusesFieldAt(const Vector2& at) const {
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const UiScreen& screen = (*canvas)->Screen();
        const UiId hit = HitInteractive(screen.Tree(), screen.Layout(), at);
        if (hit != NoUiNode) {
            return std::holds_alternative<UiTextField>(screen.Tree()[hit].behaviour);
        }
    }
    return false;
}

const std::string* UiSystem::FocusedText() const {
    const auto focused = std::find_if(canvases.begin(), canvases.end(), HasFocus);
    if (focused == canvases.end()) {
        return nullptr;
    }
    const UiScreen& screen = (*focused)->Screen();
    return &screen.Tree()[screen.Focused()].label->text;
}

void UiSystem::EndTyping() {
    for (Canvas* canvas : canvases) {
        canvas->Screen().Unfocus();
    }
}

void UiSystem::HandOverWheel(const Vector2& at) {
    if (wheelNotches == 0.0f) {
        return;
    }
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if ((*canvas)->Screen().Wheel(at, wheelNotches)) {
            break;
        }
    }
    wheelNotches = 0.0f;
}

void UiSystem::HandOverTyping(TypingSpan span) {
    if (typing == nullptr) {
        return;
    }
    const auto focused = std::find_if(canvases.begin(), canvases.end(), HasFocus);
    if (focused != canvases.end()) {
        (*focused)->Screen().ReadTyping(*typing, clipboard, span);
    } else {
        NoEditor nobody;
        typing->ReadTyping(nobody, span);
    }
}

void UiSystem::HandOverActions() {
    for (const UiAction action : actions) {
        for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
            if ((*canvas)->Screen().Act(action)) {
                break;
            }
        }
    }
    actions.clear();
}

} // namespace Engine
