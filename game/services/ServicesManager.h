#pragma once

#include "engine/core/Component.h"
#include "game/services/AdService.h"
#include "game/services/LeaderboardService.h"
#include "game/services/NotificationService.h"
#include "game/services/ServiceRef.h"
#include "game/services/ShareService.h"
#include "game/services/SoundService.h"

namespace Velmora {

// The app-wide registry through which game code reaches the services. The first registry
// wins and survives scene loads; a later copy destroys its own object at creation. Every
// service it hands out exists: one it was not given, or one that has gone, is the service's
// do-nothing version, and so is every service while no registry is alive.
class ServicesManager : public Engine::Behaviour<ServicesManager> {
public:
    ServicesManager() = default;
    ServicesManager(ServiceRef<AdService> ads, ServiceRef<SoundService> sound, ServiceRef<ShareService> share,
                    ServiceRef<LeaderboardService> leaderboard,
                    ServiceRef<NotificationService> notification = {})
        : adManager(ads), soundManager(sound), shareManager(share), leaderboardManager(leaderboard),
          notificationManager(notification) {}

    static ServicesManager* Instance() { return instance.Get(); }

    // The live registry's services, or the do-nothing ones when there is no registry: what
    // game code calls.
    static SoundService& Sound();
    static ShareService& Share();
    static LeaderboardService& Leaderboard();
    static NotificationService& Notification();
    static AdService& Ads();

    SoundService& SoundManager() const;
    ShareService& ShareManager() const;
    LeaderboardService& LeaderboardManager() const;
    NotificationService& NotificationManager() const;
    AdService& AdManager() const;

protected:
    void Awake() override;

private:
    static inline Engine::Ref<ServicesManager> instance;

    ServiceRef<AdService> adManager;
    ServiceRef<SoundService> soundManager;
    ServiceRef<ShareService> shareManager;
    ServiceRef<LeaderboardService> leaderboardManager;
    ServiceRef<NotificationService> notificationManager;
};

} // namespace Velmora
