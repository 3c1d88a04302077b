/*
 * Builds UiNode values for tests without touching a tree: a rect maker gives the placement, and a
 * node maker joins it to a name and, where needed, a label or behaviour. Panel is the base of the
 * other node makers, so a change to it reaches them all. The caller adds the result to a UiTree,
 * and only then does it get an id.
 */
#pragma once

#include "engine/ui/UiTree.h"

#include <string>

namespace Engine::Testing {

// Small makers for the elements the UI tests build screens from.
inline UiRect At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    UiRect rect;
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.size = size;
    return rect;
}

inline UiRect Stretched(Vector2 margin = {0.0f, 0.0f}) {
    UiRect rect;
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // With the anchors at opposite corners, size is relative to the parent's, so a margin of {10,
    // 20} gives {-20, -40}.
    rect.size = -2.0f * margin;
    return rect;
}

inline UiNode Panel(std::string name, UiRect rect) {
    UiNode node;
    node.name = std::move(name);
    node.rect = rect;
    return node;
}

inline UiNode Button(std::string name, UiRect rect, std::string handler) {
    UiNode node = Panel(std::move(name), rect);
    node.behaviour = UiButton{std::move(handler)};
    return node;
}

inline UiNode TextField(std::string name, UiRect rect, std::string text, size_t maxCharacters) {
    UiNode node = Panel(std::move(name), rect);
    node.label = UiLabel{std::move(text)};
    node.behaviour = UiTextField{maxCharacters};
    return node;
}

inline UiNode ScrollArea(std::string name, UiRect rect, float spacing) {
    UiNode node = Panel(std::move(name), rect);
    node.behaviour = UiScrollArea{0.0f, spacing};
    return node;
}

// A row of a scroll area: full width, height tall.
inline UiNode Row(std::string name, float height) {
    UiRect rect;
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.size = {0.0f, height};
    return Panel(std::move(name), rect);
}

} // namespace Engine::Testing
