#pragma once

#include "engine/ui/UiTree.h"
#include "game/screens/ViewElements.h"

namespace Velmora {

// An element of a screen's UI tree as an animated rectangle. The tree is flat, so the
// depth of a scale has nothing to act on and is dropped.
class UiTreeRect final : public AnimatedRect {
public:
    UiTreeRect(Engine::UiTree& screenTree, Engine::UiId element) : tree(&screenTree), id(element) {}

    Engine::Vector2 AnchoredPosition() const override { return (*tree)[id].rect.anchoredPosition; }
    void SetAnchoredPosition(const Engine::Vector2& position) override {
        (*tree)[id].rect.anchoredPosition = position;
    }
    void SetLocalScale(const Engine::Vector3& scale) override { (*tree)[id].rect.scale = {scale.x, scale.y}; }

private:
    Engine::UiTree* tree;
    Engine::UiId id;
};

// An element of a screen's UI tree as a group: its opacity multiplies down to everything in it.
class UiTreeGroup final : public AnimatedGroup {
public:
    UiTreeGroup(Engine::UiTree& screenTree, Engine::UiId element) : tree(&screenTree), id(element) {}

    void SetAlpha(float alpha) override { (*tree)[id].opacity = alpha; }

private:
    Engine::UiTree* tree;
    Engine::UiId id;
};

} // namespace Velmora
