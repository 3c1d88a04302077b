/*
 * Stores a screen's elements in two lists that share one index, the id: the nodes and their links.
 * After the root both grow only in Add, so an id keeps its meaning. Searches and copies walk the
 * links from first child to next sibling.
 */
#include "engine/ui/UiTree.h"

#include <stdexcept>
#include <string>

namespace Engine {

UiTree::UiTree() {
    UiNode root;
    root.name = "Canvas";
    root.rect.anchorMin = {0.0f, 0.0f};
    root.rect.anchorMax = {1.0f, 1.0f};
    root.rect.size = {0.0f, 0.0f};
    nodes.push_back(std::move(root));
    links.emplace_back();
}

UiId UiTree::Add(UiId parent, UiNode node) {
    // Both checks come before either list changes, so a refused node leaves the tree as it was.
    if (parent >= nodes.size()) {
        throw std::out_of_range("UI element '" + node.name + "': its parent is not in this screen");
    }
    if (std::holds_alternative<UiTextField>(node.behaviour) && !node.label) {
        throw std::invalid_argument("UI text field '" + node.name + "' needs a label to show its text");
    }
    const auto id = static_cast<UiId>(nodes.size());
    nodes.push_back(std::move(node));
    links.push_back({parent, NoUiNode, NoUiNode, NoUiNode});
    // Taken after the push, which may move the list's storage.
    Links& above = links[parent];
    if (above.lastChild == NoUiNode) {
        above.firstChild = id;
    } else {
        links[above.lastChild].nextSibling = id;
    }
    above.lastChild = id;
    return id;
}

UiId UiTree::Find(std::string_view name) const {
    return FindBelow(UiRoot, name);
}

UiId UiTree::FindIn(UiId within, std::string_view name) const {
    return FindBelow(within, name);
}

UiId UiTree::Copy(UiId source, UiId parent) {
    // The argument is copied before the node list grows.
    const UiId copy = Add(parent, nodes[source]);
    // This walk reads the live links, so a copy placed inside source would meet itself here.
    for (UiId child = FirstChild(source); child != NoUiNode; child = NextSibling(child)) {
        Copy(child, copy);
    }
    return copy;
}

// Tests id itself, then each child's subtree in turn, so the earliest of several equal names wins.
UiId UiTree::FindBelow(UiId id, std::string_view name) const {
    if (nodes[id].name == name) {
        return id;
    }
    for (UiId child = FirstChild(id); child != NoUiNode; child = NextSibling(child)) {
        if (const UiId found = FindBelow(child, name); found != NoUiNode) {
            return found;
        }
    }
    return NoUiNode;
}

} // namespace Engine
