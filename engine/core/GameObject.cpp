/*
 * Keeps the scene hierarchy, the placement of its objects and the attachment of components. Each
 * object stores local placement, and world values are worked out through the parents. Every change
 * of placement or parent stamps the object with a new transform epoch, which is how kept matrices
 * further down are found stale. Changes to activity, scene or components are passed on to
 * Lifecycle after the object's own fields are updated.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    Lifecycle::Refresh(*this);
}

void GameObject::SetLayer(int value) {
    assert(value >= 0 && value < LayerCount);
    // With asserts compiled out, an out-of-range layer is clamped: 40 becomes 31.
    layer = std::clamp(value, 0, LayerCount - 1);
}

// Looks at direct children only, inactive ones included; among equal names the first in sibling
// order wins.
GameObject* GameObject::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

GameObject& GameObject::Root() {
    GameObject* top = this;
    while (top->parent != nullptr) {
        top = top->parent;
    }
    return *top;
}

int GameObject::SiblingIndex() const {
    // With neither parent nor scene the object's own children stand in as the list; it is not
    // among them, so the result is 0.
    const auto& list = parent != nullptr ? parent->children : scene != nullptr ? scene->roots : children;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent != nullptr ? &parent->children : scene != nullptr ? &scene->roots : nullptr;
    if (list == nullptr) {
        return;
    }
    const auto from = static_cast<size_t>(SiblingIndex());
    // The target is the final position, since the object is taken out before it is put back:
    // moving A to 2 in A, B, C, D gives B, C, A, D. Negative indexes mean first, too large ones
    // last.
    const auto to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list->size()) - 1));
    auto moving = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPlacement) {
    if (newParent == parent) {
        return;
    }
    // Walking up from the new parent also catches the object itself; a cycle would make every walk
    // up the parents endless.
    for (GameObject* p = newParent; p != nullptr; p = p->parent) {
        if (p == this) {
            ReportError("'" + name + "' cannot become a child of its own descendant");
            return;
        }
    }
    Scene* targetScene = newParent != nullptr ? newParent->scene : scene;
    if (newParent == nullptr && targetScene == nullptr) {
        ReportError("'" + name + "' belongs to no scene and cannot become a top-level object");
        return;
    }
    // Read before detaching, because these values are worked out through the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    auto* from = parent != nullptr ? &parent->children : scene != nullptr ? &scene->roots : nullptr;
    // Holds ownership between the two lists, so that erasing the old entry does not destroy the
    // object.
    std::unique_ptr<GameObject> self;
    if (from != nullptr) {
        auto it = std::find_if(from->begin(), from->end(), [this](const auto& p) { return p.get() == this; });
        assert(it != from->end());
        self = std::move(*it);
        from->erase(it);
    }
    // A top-level object outside any scene is held by someone else, so there is no list to take it
    // from. Nothing has been changed yet at this point.
    if (!self) {
        ReportError("'" + name + "' has no owner to move it from");
        return;
    }

    parent = newParent;
    // A change of parent must count as a move: the new parent may have last moved before the
    // matrices here were kept, and they would then pass as current.
    MarkMoved();
    auto& to = newParent != nullptr ? newParent->children : targetScene->roots;
    to.push_back(std::move(self));
    if (targetScene != scene) {
        Lifecycle::SetScene(*this, targetScene);
    }

    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3::One;
        // Divides out the parent's scale per axis: world scale 6 under a parent scale of 2 gives
        // 3. An axis the parent flattens to 0 cannot be recovered and gets 0 instead of a division
        // by zero.
        localScale = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                      parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                      parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f};
        MarkMoved();
    }
    // Comes last, when hierarchy, scene and placement are settled.
    Lifecycle::Refresh(*this);
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    child->parent = this;
    child->scene = scene;
    // A new child's own flag is on, so its state in the hierarchy equals its parent's.
    child->activeInHierarchy = activeInHierarchy;
    children.push_back(std::move(child));
    return *children.back();
}

void GameObject::SetLocalRotation(const Quaternion& value) {
    localRotation = value;
    MarkMoved();
    // The old angles no longer describe this rotation, so later reads derive them from the
    // quaternion.
    hasEulerHint = false;
}

Vector3 GameObject::LocalEulerAngles() const {
    return hasEulerHint ? eulerHint : ToEulerDegrees(localRotation);
}

void GameObject::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation = EulerDegrees(degrees);
    MarkMoved();
    eulerHint = degrees;
    hasEulerHint = true;
}

// Translation times rotation times scale: a point is scaled first, then turned, then moved.
Matrix4 GameObject::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

bool GameObject::MovedSince(uint64_t epoch) const {
    for (const GameObject* above = this; above != nullptr; above = above->parent) {
        // Strictly greater, so a matrix kept at epoch 7 survives a move stamped 7 but not one
        // stamped 8.
        if (above->movedAtEpoch > epoch) {
            return true;
        }
    }
    return false;
}

// A move elsewhere raises the global epoch but stamps no object on this path, so the kept matrix
// stays valid. The returned reference is to the stored matrix, whose contents change when it is
// next worked out.
template <class Make>
const Matrix4& GameObject::Kept(KeptMatrix& kept, Make&& make) const {
    if (!kept.kept || MovedSince(kept.epoch)) {
        kept.matrix = make();
        kept.epoch = transformEpoch;
        kept.kept = true;
    }
    return kept.matrix;
}

const Matrix4& GameObject::LocalToWorldMatrix() const {
    return Kept(worldMatrix, [this] {
        // The parent's matrix is itself kept, so the recursion recalculates only the stale levels.
        return parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    });
}

const Matrix4& GameObject::WorldToLocalMatrix() const {
    return Kept(worldInverse, [this] { return glm::inverse(LocalToWorldMatrix()); });
}

Vector3 GameObject::Position() const {
    if (parent == nullptr) {
        return localPosition;
    }
    // The object's own rotation and scale do not affect its origin, so the parent's matrix is
    // enough.
    return Vector3(parent->LocalToWorldMatrix() * Vector4(localPosition, 1.0f));
}

void GameObject::SetPosition(const Vector3& world) {
    SetLocalPosition(parent == nullptr ? world
                                       : Vector3(parent->WorldToLocalMatrix() * Vector4(world, 1.0f)));
}

Quaternion GameObject::Rotation() const {
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation;
}

void GameObject::SetRotation(const Quaternion& world) {
    // Undoes the parent's world rotation, so that Rotation() multiplies back to the requested one.
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * world : world);
}

Vector3 GameObject::LossyScale() const {
    return parent != nullptr ? parent->LossyScale() * localScale : localScale;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set and the component stored before Lifecycle hears of it.
    component->owner = this;
    components.push_back(std::move(component));
    Lifecycle::OnAttached(*components.back());
}

} // namespace Engine
