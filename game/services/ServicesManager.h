#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "game/services/AdManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"

namespace Velmora {

// The app-wide registry through which game code reaches the services. The first registry
// wins and survives scene loads; a later copy destroys its own object at creation.
class ServicesManager : public Engine::Behaviour<ServicesManager> {
public:
    ServicesManager() = default;
    ServicesManager(Engine::Ref<Velmora::AdManager> ads, Engine::Ref<Velmora::SoundManager> sound,
                    Engine::Ref<Velmora::ShareManager> share,
                    Engine::Ref<Velmora::LeaderboardManager> leaderboard,
                    Engine::Ref<Velmora::NotificationManager> notification = {})
        : adManager(ads), soundManager(sound), shareManager(share), leaderboardManager(leaderboard),
          notificationManager(notification) {}

    static ServicesManager* Instance() { return instance.Get(); }

    Velmora::SoundManager* SoundManager() const { return soundManager.Get(); }
    Velmora::ShareManager* ShareManager() const { return shareManager.Get(); }
    Velmora::LeaderboardManager* LeaderboardManager() const { return leaderboardManager.Get(); }
    Velmora::NotificationManager* NotificationManager() const { return notificationManager.Get(); }
    Velmora::AdManager* AdManager() const { return adManager.Get(); }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<ServicesManager> instance;

    Engine::Ref<Velmora::AdManager> adManager;
    Engine::Ref<Velmora::SoundManager> soundManager;
    Engine::Ref<Velmora::ShareManager> shareManager;
    Engine::Ref<Velmora::LeaderboardManager> leaderboardManager;
    Engine::Ref<Velmora::NotificationManager> notificationManager;
};

} // namespace Velmora
