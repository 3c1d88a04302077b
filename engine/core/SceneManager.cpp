#include "engine/core/SceneManager.h"

#include "engine/content/ContentError.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <exception>

namespace Engine {

SceneManager::SceneManager(Runtime& owner)
    : runtime(owner), active(std::make_unique<Scene>(owner, "")),
      persistent(std::make_unique<Scene>(owner, "DontDestroyOnLoad")) {
    active->running = true;
    persistent->running = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        ReportError("there is no scene named '" + name + "'");
        return false;
    }
    if (runtime.InFrame()) {
        pendingName = name;
        pendingLoad.reset();
    } else {
        Switch(name);
    }
    return true;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    if (!Has(name)) {
        ReportError("there is no scene named '" + name + "'");
        return load; // never done
    }
    pendingName = name;
    pendingLoad = load;
    return load;
}

void SceneManager::ApplyPending() {
    if (pendingName.empty()) {
        return;
    }
    if (pendingLoad && pendingLoad->framesToWait-- > 0) {
        return; // a background load takes a frame of its own before it swaps in
    }
    const std::string name = std::move(pendingName);
    pendingName.clear();
    const std::shared_ptr<SceneLoad> load = std::move(pendingLoad);
    Switch(name);
    if (load) {
        load->done = true;
    }
}

void SceneManager::UnloadActive() {
    for (Scene* scene : {active.get(), persistent.get()}) {
        while (!scene->roots.empty()) {
            std::unique_ptr<GameObject> root = std::move(scene->roots.back());
            scene->roots.pop_back();
            Lifecycle::TearDown(*root);
        }
    }
}

void SceneManager::Switch(const std::string& name) {
    // Tear the old scene down first (its OnDisable and OnDestroy run, its tasks end), then
    // assemble the new one without calls, then wake it in hierarchy order. The old scene
    // stays the active one while it goes, so that what its calls create goes with it.
    Lifecycle::TearDownScene(*active);
    active = std::make_unique<Scene>(runtime, name);
    try {
        builders.at(name)(*active);
    } catch (const ContentError& error) {
        // Half a scene is never woken: it is left empty and the run ends with the content's failure.
        runtime.ReportContentFailure(error);
        Lifecycle::TearDownScene(*active);
        active = std::make_unique<Scene>(runtime, name);
        active->running = true;
        return;
    } catch (const std::exception& e) {
        ReportError("assembling scene '" + name + "' failed: " + e.what());
    }
    active->running = true;
    Lifecycle::WakeScene(*active);
    EventLog::Emit("scene_loaded", {{"name", name}});
}

} // namespace Engine
