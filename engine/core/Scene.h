#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Runtime;

// One loaded scene: it owns its top-level objects (and through them everything below).
// While a scene is being assembled its objects get no lifecycle calls; when assembly ends
// every active object is woken in hierarchy order.
class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name; }
    Runtime& GetRuntime() const { return *runtime; }
    // Lifecycle calls are made only for objects of a running scene.
    bool IsRunning() const { return running; }

    GameObject& CreateObject(std::string objectName);
    std::span<const std::unique_ptr<GameObject>> RootObjects() const { return roots; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Runtime;
    friend class SceneManager;

    Runtime* runtime;
    std::string name;
    bool running = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace Engine
