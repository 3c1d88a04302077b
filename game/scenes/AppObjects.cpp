#include "game/scenes/AppObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"
#include "game/screens/ViewManager.h"
#include "game/services/AdManager.h"
#include "game/services/DeploymentSettings.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"

namespace Velmora {
namespace {

void AddServices(Engine::Scene& scene, const GameContent& content, const SceneOptions& options) {
    Engine::GameObject& root = scene.CreateObject("ServicesManager");
    Engine::GameObject& soundObject = root.CreateChild("SoundManager");
    SoundManager::Sources sources;
    sources.soundSource = soundObject.CreateChild("SoundSource").AddComponent<Engine::AudioSource>();
    sources.musicSource = soundObject.CreateChild("MusicSource").AddComponent<Engine::AudioSource>();
    auto& sound = soundObject.AddComponent<SoundManager>(sources, content.SoundClips());
    auto& ads = root.CreateChild("AdManager").AddComponent<AdManager>();
    auto& share = root.CreateChild("ShareManager")
                      .AddComponent<ShareManager>(options.deployment.share.storeUrl, options.cacheFolder);
    auto& leaderboard = root.CreateChild("LeaderboardManager").AddComponent<LeaderboardManager>();
    auto& notification = root.CreateChild("NotificationManager").AddComponent<NotificationManager>();
    // On the root, whose components wake before its children: a duplicate registry is
    // destroyed before its services wake.
    root.AddComponent<ServicesManager>(
        Engine::Ref<AdManager>(ads), Engine::Ref<SoundManager>(sound), Engine::Ref<ShareManager>(share),
        Engine::Ref<LeaderboardManager>(leaderboard), Engine::Ref<NotificationManager>(notification));
}

// The manager makes the six screens under its object only while the object has exactly one
// child: the first scene's manager carries that one child.
void AddScreens(Engine::Scene& scene, const GameContent& content) {
    Engine::GameObject& root = scene.CreateObject("ViewManager");
    root.CreateChild("EventSystem");
    root.AddComponent<ViewManager>(content.Screens());
}

} // namespace

void AddAppObjects(Engine::Scene& scene, const GameContent& content, const SceneOptions& options) {
    AddServices(scene, content, options);
    AddScreens(scene, content);
}

} // namespace Velmora
