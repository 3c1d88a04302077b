#pragma once

#include "engine/core/GameObject.h"
#include "game/screens/BaseViewController.h"
#include "game/screens/UiTreeElements.h"

#include <string>

namespace Velmora {

// The loading screen: a progress bar and its percentage, driven by the loading scene.
class LoadingViewController : public Engine::Behaviour<LoadingViewController, BaseViewController> {
public:
    LoadingViewController() { SetViewType(Velmora::ViewType::LOADING_VIEW); }

    // An empty bar; the percentage keeps what the last trip left until the first amount.
    void OnShow() override;
    void OnClose() override;

    // Progress 0..1: the bar's fill and the percentage ("2%", "96%").
    void SetLoadingAmount(float amount);

    // amount as a percentage: amount x 100 in float, rounded to two decimals (halves to even)
    // and written in the shortest form that reads back as the same double, then "%".
    static std::string PercentText(float amount);

protected:
    void ConnectLayout(ScreenLayout& layout) override;

private:
    UiTreeText loadingPercentText;
    UiTreeImage loadingSliderImage;
};

} // namespace Velmora
