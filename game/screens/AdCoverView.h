#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiTree.h"
#include "game/services/AdNetworks.h"

namespace Engine {
class Canvas;
}

namespace Velmora {

// The desktop's ads drawn over everything: a full-screen ad while the ad cover stands ("Sample
// ad", the seconds left, a close button), and the banner at the bottom while a network shows
// one. It makes a canvas of its own above the screens, which keep their elements above the
// banner while it shows.
class AdCoverView : public Engine::Behaviour<AdCoverView> {
public:
    // Above every screen.
    static constexpr int SortOrder = 100;
    // The banner's strip along the bottom edge, in canvas units.
    static constexpr float BannerHeight = 150.0f;

    explicit AdCoverView(const AdNetworks& adNetworks) : networks(adNetworks) {}

protected:
    void Awake() override;
    void Update() override;

private:
    void OnClickCloseAdButton();

    AdNetworks networks;
    Engine::Canvas* canvas = nullptr;
    Engine::UiTree* tree = nullptr;
    Engine::UiId panel = Engine::NoUiNode;
    Engine::UiId countdown = Engine::NoUiNode;
    Engine::UiId banner = Engine::NoUiNode;
    int shownSeconds = -1;
};

} // namespace Velmora
