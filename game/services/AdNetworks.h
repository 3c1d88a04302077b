#pragma once

namespace Engine {
class AdCover;
class SimulatedAdService;
class SimulatedMobileAds;
} // namespace Engine

namespace Velmora {

// The ad networks of this run and the cover their full-screen ads stand on; without them the
// ads have no network and no revive is offered.
struct AdNetworks {
    Engine::AdCover* cover = nullptr;
    Engine::SimulatedAdService* adsService = nullptr;
    Engine::SimulatedMobileAds* mobileAds = nullptr;
};

} // namespace Velmora
