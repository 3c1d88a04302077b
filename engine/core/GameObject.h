#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/math/Math.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Scene;

// A scene object: a name, an active flag, a layer, a place in a hierarchy, a local
// placement and a list of components. It owns its children and its components; a scene
// owns its top-level objects; a template owns a hierarchy that belongs to no scene.
class GameObject : public EngineObject {
public:
    static constexpr int LayerCount = 32;

    explicit GameObject(std::string name = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // The object's own flag, and whether it and all its ancestors are active.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return layer; }
    void SetLayer(int value);

    // --- hierarchy ---
    GameObject* Parent() const { return parent; }
    // Re-parents (nullptr: to the top level of its scene). With keepWorldPlacement the world
    // position, rotation and scale stay as they were; otherwise the local ones do.
    void SetParent(GameObject* newParent, bool keepWorldPlacement = true);
    // A new empty child at the end of the children, at the local origin.
    GameObject& CreateChild(std::string childName);
    std::span<const std::unique_ptr<GameObject>> Children() const { return children; }
    size_t ChildCount() const { return children.size(); }
    GameObject& Child(size_t index) const { return *children[index]; }
    GameObject* FindChild(std::string_view childName) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // The topmost object above this one (itself when it has no parent).
    GameObject& Root();
    Scene* GetScene() const { return scene; }
    // Destroyed (immediately or at the end of a frame that has passed).
    bool IsTornDown() const { return tornDown; }

    // --- placement ---
    const Vector3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& value) {
        localPosition = value;
        MarkMoved();
    }
    const Quaternion& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& value);
    // Degrees, z then x then y; reads back what was set (the rotation's own angles otherwise).
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value) {
        localScale = value;
        MarkMoved();
    }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    // The world scale as a vector (exact without rotated, non-uniform parents).
    Vector3 LossyScale() const;
    Matrix4 LocalMatrix() const;
    // Kept until this object or one above it moves.
    const Matrix4& LocalToWorldMatrix() const;
    // Grows whenever any object's placement or parent changes, so that a cache of world
    // placements (the physics world's) knows when to look again.
    static uint64_t TransformEpoch() { return transformEpoch; }
    // Whether this object or one above it has moved, turned, rescaled or changed parent since
    // the transform epoch given: a walk up the parents, no arithmetic.
    bool MovedSince(uint64_t epoch) const;

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Depth first in hierarchy order, this object first; objects not active in the
    // hierarchy (and so their subtrees) are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* result = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& object) {
            result = object.GetComponent<T>();
            return result == nullptr;
        });
        return result;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        VisitDepthFirst(includeInactive, [&](const GameObject& object) {
            for (const auto& component : object.components) {
                if (auto* found = dynamic_cast<T*>(component.get())) {
                    out.push_back(found);
                }
            }
            return true;
        });
    }

    std::span<const std::unique_ptr<Component>> Components() const { return components; }

private:
    friend class Lifecycle;
    friend class Runtime;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);

    // Calls visit(object) depth first; stops when it returns false. Returns false if stopped.
    template <class Visit>
    bool VisitDepthFirst(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeInHierarchy) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (const auto& child : children) {
            if (!child->VisitDepthFirst(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    void MarkMoved() { movedAtEpoch = ++transformEpoch; }
    // LocalToWorldMatrix's inverse, kept the same way.
    const Matrix4& WorldToLocalMatrix() const;

    static inline uint64_t transformEpoch = 0;
    uint64_t movedAtEpoch = 0;
    // The local-to-world matrix and its inverse as last worked out, each with the epoch it was
    // worked out at: the balls and pieces read their placements many times a frame while few of
    // them move, and the bodies the physics moves are placed under parents that stand still.
    struct KeptMatrix {
        Matrix4 matrix{1.0f};
        uint64_t epoch = 0;
        bool kept = false;
    };
    // The kept matrix, worked out again by make when something on the way up moved since.
    template <class Make>
    const Matrix4& Kept(KeptMatrix& kept, Make&& make) const;
    mutable KeptMatrix worldMatrix;
    mutable KeptMatrix worldInverse;

    std::string name;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    bool tornDown = false; // destroyed: gets no more calls, its memory goes at a safe point
    int layer = 0;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Vector3 localPosition = Vec3::Zero;
    Quaternion localRotation = IdentityRotation;
    Vector3 localScale = Vec3::One;
    // The angles last set, so that reading them back gives what was set (e.g. 370 or -10).
    Vector3 eulerHint = Vec3::Zero;
    bool hasEulerHint = true;
};

} // namespace Engine
