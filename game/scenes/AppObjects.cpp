/*
 * Builds the two object trees that a scene needs for the app as a whole: one for the services and
 * one for the screens. AddAppObjects calls AddServices and then AddScreens, each of which creates
 * a root object in the scene and hangs its parts below it. Within the service tree, parts are made
 * from the bottom up: audio sources before the sound manager, ad adapters before the ad manager,
 * and the services before the registry, because each of these takes references to the parts it
 * works with. Which ad adapters exist depends on the networks in the options, while their ids and
 * rules come from the deployment settings.
 */
#include "game/scenes/AppObjects.h"

#include "engine/ads/SimulatedAdService.h"
#include "engine/ads/SimulatedMobileAds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/levelplay/StoredLevel.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"
#include "game/screens/AdCoverView.h"
#include "game/screens/ViewManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdsServiceController.h"
#include "game/services/DeploymentSettings.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/MobileAdsController.h"
#include "game/services/NotificationManager.h"
#include "game/services/ServicesManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <vector>

namespace Velmora {
namespace {

// Looks through the list from front to back for one network; an empty list gives false.
template <class Network>
bool Names(const std::vector<Network>& networks, Network network) {
    return std::find(networks.begin(), networks.end(), network) != networks.end();
}

// The ads with their rules and an adapter for each network the run has, the adapters under
// the scheduler's object.
AdManager& AddAds(Engine::GameObject& root, const AdsSettings& deployment, const AdNetworks& networks) {
    // This object carries the ad manager, and the adapters and the cover become its children.
    Engine::GameObject& object = root.CreateChild("AdManager");
    AdManager::Settings settings;
    settings.bannerAdType = deployment.bannerNetwork;
    // Without interstitial networks no rule is made at all, so there is never a rule with an empty
    // network list.
    if (!deployment.interstitialNetworks.empty()) {
        // The scene's rule: every third completed level.
        settings.listInterstitialAdConfiguration = {InterstitialAdConfiguration(
            IngameState::Ingame_CompleteLevel, 3, 2.0f, deployment.interstitialNetworks)};
    }
    settings.listRewardedAdType = deployment.rewardedNetworks;
    // A null network gets no adapter, and its reference in the settings stays as it was. The
    // deployment may still list that network, since its lists are passed on without being checked
    // against the networks present.
    if (networks.adsService != nullptr) {
        // The values go in by position, so their order must match the fields of Settings. The last
        // two are worked out from the deployment's lists: with ADS_SERVICE among the interstitial
        // networks but not among the rewarded ones, they are true and false.
        AdsServiceController::Settings account{
            deployment.adsServiceGameId,
            deployment.adsServiceBannerId,
            Engine::AdServiceBannerPosition::BottomCenter,
            deployment.adsServiceInterstitialId,
            deployment.adsServiceRewardedId,
            deployment.testMode,
            Names(deployment.interstitialNetworks, InterstitialAdType::ADS_SERVICE),
            Names(deployment.rewardedNetworks, RewardedAdType::ADS_SERVICE)};
        // The network is passed by reference and not owned here, so it has to outlive the adapter.
        settings.adsServiceController = Engine::Ref<AdsServiceController>(
            object.CreateChild("AdsServiceController")
                .AddComponent<AdsServiceController>(*networks.adsService, std::move(account)));
    }
    if (networks.mobileAds != nullptr) {
        // Unlike the other adapter's settings, these carry no test mode and no flags for the ad
        // kinds, only the ids and the banner's position.
        MobileAdsController::Settings units{deployment.mobileAdsBannerId, Engine::MobileAdPosition::Bottom,
                                            deployment.mobileAdsInterstitialId,
                                            deployment.mobileAdsRewardedId};
        settings.mobileAdsController = Engine::Ref<MobileAdsController>(
            object.CreateChild("MobileAdsController")
                .AddComponent<MobileAdsController>(*networks.mobileAds, std::move(units)));
    }
    // The cover view is built only when there is a cover, and it receives the whole set of
    // networks.
    if (networks.cover != nullptr) {
        object.CreateChild("AdCoverView").AddComponent<AdCoverView>(networks);
    }
    // Comes last because the settings are moved away here: an adapter made after this line would
    // not reach the manager.
    return object.AddComponent<AdManager>(std::move(settings));
}

void AddServices(Engine::Scene& scene, const GameContent& content, const SceneOptions& options) {
    Engine::GameObject& root = scene.CreateObject("ServicesManager");
    Engine::GameObject& soundObject = root.CreateChild("SoundManager");
    SoundManager::Sources sources;
    // Sounds and music each get a source on an object of their own; both must be set before the
    // manager below receives them.
    sources.soundSource = soundObject.CreateChild("SoundSource").AddComponent<Engine::AudioSource>();
    sources.musicSource = soundObject.CreateChild("MusicSource").AddComponent<Engine::AudioSource>();
    auto& sound = soundObject.AddComponent<SoundManager>(sources, content.SoundClips());
    AdManager& ads = AddAds(root, options.deployment.ads, options.adNetworks);
    auto& share = root.CreateChild("ShareManager")
                      .AddComponent<ShareManager>(options.deployment.share.storeUrl, options.cacheFolder);
    auto& leaderboard = root.CreateChild("LeaderboardManager")
                            .AddComponent<LeaderboardManager>(options.deployment.leaderboard);
    auto& notification = root.CreateChild("NotificationManager").AddComponent<NotificationManager>();
    // On the root, whose components wake before its children: a duplicate registry is
    // destroyed before its services wake.
    root.AddComponent<ServicesManager>(
        Engine::Ref<AdManager>(ads), Engine::Ref<SoundManager>(sound), Engine::Ref<ShareManager>(share),
        Engine::Ref<LeaderboardManager>(leaderboard), Engine::Ref<NotificationManager>(notification));
}

// The manager makes the six screens under its object only while the object has exactly one
// child: the first scene's manager carries that one child.
void AddScreens(Engine::Scene& scene, const GameContent& content, const SceneOptions& options) {
    Engine::GameObject& root = scene.CreateObject("ViewManager");
    root.CreateChild("EventSystem");
    // The level rule is worked out here, from the testing level chosen by the options and the
    // content's list of levels, and handed over as a finished value.
    root.AddComponent<ViewManager>(content.Screens(),
                                   LevelRuleOf(TestingLevel(content, options), content.Levels().levels));
}

} // namespace

void AddAppObjects(Engine::Scene& scene, const GameContent& content, const SceneOptions& options) {
    AddServices(scene, content, options);
    AddScreens(scene, content, options);
}

} // namespace Velmora
