#pragma once

#include "engine/ui/UiTree.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A button names a handler its screen does not register.
class UiBindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The actions of one screen, by the names its buttons give.
class UiHandlers {
public:
    // Registers handler under name, replacing one of the same name.
    void Add(std::string name, std::function<void()> handler);
    // The handler's index, or -1.
    int32_t Find(std::string_view name) const;
    void Call(int32_t index) const { entries[static_cast<size_t>(index)].handler(); }

private:
    struct Entry {
        std::string name;
        std::function<void()> handler;
    };
    std::vector<Entry> entries;
};

// Points every button of tree at its handler. Throws UiBindError naming the button and the
// handler when the handler is not registered, so a misspelt name fails when the screen is made.
void BindHandlers(UiTree& tree, const UiHandlers& handlers);

} // namespace Engine
