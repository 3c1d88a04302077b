#pragma once

#include "engine/ads/AdCover.h"
#include "engine/ads/SimulatedAdService.h"
#include "engine/ads/SimulatedMobileAds.h"
#include "game/services/AdNetworks.h"
#include "game/services/DeploymentSettings.h"

namespace Velmora {

// The two simulated ad networks over one ad cover, as the deployment sets them up: what the
// desktop and the browser builds, which have no ad network of their own, serve ads with.
struct SimulatedAds {
    SimulatedAds(Engine::Clock& clock, const AdsSettings& settings)
        : cover(clock), adsService(clock, cover,
                                   {settings.adsServiceBannerId, settings.adsServiceInterstitialId,
                                    settings.adsServiceRewardedId},
                                   Simulated(settings)),
          mobileAds(clock, cover, Simulated(settings)) {}

    static Engine::SimulatedAdSettings Simulated(const AdsSettings& settings) {
        Engine::SimulatedAdSettings simulated;
        simulated.fill = settings.fill;
        return simulated;
    }
    AdNetworks Networks() { return {&cover, &adsService, &mobileAds}; }

    Engine::AdCover cover;
    Engine::SimulatedAdService adsService;
    Engine::SimulatedMobileAds mobileAds;
};

} // namespace Velmora
