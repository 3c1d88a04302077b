#pragma once

#include "engine/ui/UiNode.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

using UiId = uint32_t;
inline constexpr UiId NoUiNode = UINT32_MAX;
inline constexpr UiId UiRoot = 0;

// The elements of one screen with their hierarchy, held by value: a copy is a whole new
// screen and ids stay valid in it. The root spans the canvas. Children draw after their
// parent and after earlier siblings.
class UiTree {
public:
    UiTree();

    // Adds node as the last child of parent; a text field needs a label for its text.
    UiId Add(UiId parent, UiNode node);

    UiNode& operator[](UiId id) { return nodes[id]; }
    const UiNode& operator[](UiId id) const { return nodes[id]; }
    size_t Size() const { return nodes.size(); }

    UiId Parent(UiId id) const { return links[id].parent; }
    UiId FirstChild(UiId id) const { return links[id].firstChild; }
    UiId NextSibling(UiId id) const { return links[id].nextSibling; }
    // The first element of that name in drawing order, or NoUiNode.
    UiId Find(std::string_view name) const;
    // The same among within and everything in it.
    UiId FindIn(UiId within, std::string_view name) const;
    // Adds a copy of source with everything in it as the last child of parent, which must not
    // lie inside source; returns the copy's id.
    UiId Copy(UiId source, UiId parent);

private:
    struct Links {
        UiId parent = NoUiNode;
        UiId firstChild = NoUiNode;
        UiId lastChild = NoUiNode;
        UiId nextSibling = NoUiNode;
    };

    UiId FindBelow(UiId id, std::string_view name) const;

    std::vector<UiNode> nodes;
    std::vector<Links> links;
};

} // namespace Engine
