/*
 * Hands out services by reference with two fallbacks, so callers need no null check. The static
 * calls look up the live registry and go through its matching getter, which resolves the stored
 * handle anew on each call. A missing registry and a missing provider both end at the same
 * do-nothing object.
 */
#include "game/services/ServicesManager.h"

#include "game/common/Singleton.h"

namespace Velmora {
namespace {

// One do-nothing service of each kind for the whole run; they hold no state.
template <class Null>
Null& NullService() {
    // Made on the first call, one for each Null type, so references to it stay valid between
    // calls.
    static Null none;
    return none;
}

// The live registry's service through `property`, or the do-nothing one.
template <class Null, class Service>
Service& FromRegistry(Service& (ServicesManager::*property)() const) {
    const ServicesManager* registry = ServicesManager::Instance();
    // The getter has its own fallback, so this one covers just the case of no registry.
    return registry != nullptr ? (registry->*property)() : NullService<Null>();
}

} // namespace

void ServicesManager::Awake() {
    ClaimAppInstance(instance, *this, GetRuntime());
}

SoundService& ServicesManager::Sound() {
    return FromRegistry<NullSoundService>(&ServicesManager::SoundManager);
}

ShareService& ServicesManager::Share() {
    return FromRegistry<NullShareService>(&ServicesManager::ShareManager);
}

LeaderboardService& ServicesManager::Leaderboard() {
    return FromRegistry<NullLeaderboardService>(&ServicesManager::LeaderboardManager);
}

NotificationService& ServicesManager::Notification() {
    return FromRegistry<NullNotificationService>(&ServicesManager::NotificationManager);
}

AdService& ServicesManager::Ads() {
    return FromRegistry<NullAdService>(&ServicesManager::AdManager);
}

SoundService& ServicesManager::SoundManager() const {
    // The fallback is an argument, so the do-nothing service is created on the first call even
    // when a real one is found.
    return soundManager.Or(NullService<NullSoundService>());
}

ShareService& ServicesManager::ShareManager() const {
    return shareManager.Or(NullService<NullShareService>());
}

LeaderboardService& ServicesManager::LeaderboardManager() const {
    return leaderboardManager.Or(NullService<NullLeaderboardService>());
}

NotificationService& ServicesManager::NotificationManager() const {
    return notificationManager.Or(NullService<NullNotificationService>());
}

AdService& ServicesManager::AdManager() const {
    return adManager.Or(NullService<NullAdService>());
}

} // namespace Velmora
