/*
 * Keeps a screen's named actions and resolves each button's handler name to an index once, so that
 * a later Call needs no search by name. BindHandlers must run after the handlers are added and the
 * buttons are in the tree.
 */
#include "engine/ui/UiHandlers.h"

#include <algorithm>

namespace Engine {

void UiHandlers::Add(std::string name, std::function<void()> handler) {
    // Replacing in place keeps the indices already stored in buttons valid; entries are never
    // removed or reordered.
    if (const int32_t index = Find(name); index >= 0) {
        entries[static_cast<size_t>(index)].handler = std::move(handler);
        return;
    }
    entries.push_back({std::move(name), std::move(handler)});
}

int32_t UiHandlers::Find(std::string_view name) const {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [name](const Entry& entry) { return entry.name == name; });
    return found == entries.end() ? -1 : static_cast<int32_t>(found - entries.begin());
}

void BindHandlers(UiTree& tree, const UiHandlers& handlers) {
    for (UiId id = 0; id < tree.Size(); ++id) {
        UiNode& node = tree[id];
        if (auto* button = std::get_if<UiButton>(&node.behaviour)) {
            button->boundHandler = handlers.Find(button->handler);
            if (button->boundHandler < 0) {
                throw UiBindError("button '" + node.name + "' names the handler '" + button->handler +
                                  "', which its screen does not register");
            }
        }
    }
}

} // namespace Engine
