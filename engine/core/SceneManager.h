#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {

class Runtime;
class Scene;

// Progress of a background scene load: done once the new scene has replaced the old one.
class SceneLoad {
public:
    bool IsDone() const { return done; }
    const std::string& SceneName() const { return sceneName; }

private:
    friend class SceneManager;
    std::string sceneName;
    bool done = false;
    int framesToWait = 1;
};

// Scenes by name. Each is assembled by a builder function (content code) into a fresh
// Scene. Loading replaces the active scene; objects marked to survive loads live on in the
// persistent scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, Builder builder);
    bool Has(const std::string& name) const { return builders.contains(name); }

    // Blocking single-scene load. Inside a frame it happens at the end of that frame (after
    // the deferred destroys), outside a frame at once. Unknown names are refused.
    bool LoadScene(const std::string& name);
    // Background load: the new scene replaces the active one at the end of the next frame
    // and the returned handle then reads done.
    std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);

    Scene& Active() const { return *active; }
    Scene& Persistent() const { return *persistent; }

    // Frame loop side: applies a pending load, if one is due.
    void ApplyPending();
    // Unloads the active scene (at shutdown).
    void UnloadActive();

private:
    void Switch(const std::string& name);

    Runtime& runtime;
    std::map<std::string, Builder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pendingName;
    std::shared_ptr<SceneLoad> pendingLoad;
};

} // namespace Engine
