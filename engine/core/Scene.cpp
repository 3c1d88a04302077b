/*
 * Appends heap-allocated top-level objects to a scene and points each back at it; the returned
 * references survive growth of the root list.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace Engine {

Scene::Scene(Runtime& owner, std::string sceneName) : runtime(&owner), name(std::move(sceneName)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string objectName) {
    auto object = std::make_unique<GameObject>(std::move(objectName));
    object->scene = this;
    roots.push_back(std::move(object));
    return *roots.back();
}

} // namespace Engine
