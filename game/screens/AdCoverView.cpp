/*
 * Shows the state of the ad networks on a canvas of its own. Awake builds a full-screen panel and
 * a banner strip once, both hidden, and keeps their node ids; Update then reads the networks each
 * frame and changes only visibility, the countdown text and the space reserved at the bottom. The
 * close button works in the other direction: it calls Close on the cover, and the panel stays up
 * until Update finds the cover no longer covering.
 */
#include "game/screens/AdCoverView.h"

#include "engine/ads/AdCover.h"
#include "engine/ads/SimulatedAdService.h"
#include "engine/ads/SimulatedMobileAds.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <string>

namespace Velmora {
namespace {

Engine::UiRect Stretched() {
    Engine::UiRect rect;
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.size = {0.0f, 0.0f};
    return rect;
}

// The box is one and a half times as high as the text: size 96 gives 900 by 144.
Engine::UiNode Label(std::string name, std::string text, float size, const Engine::Vector2& at) {
    Engine::UiNode node;
    node.name = std::move(name);
    node.rect.anchoredPosition = at;
    node.rect.size = {900.0f, size * 1.5f};
    node.label = Engine::UiLabel{.text = std::move(text), .size = size};
    return node;
}

} // namespace

void AdCoverView::Awake() {
    canvas = &Object().AddComponent<Engine::Canvas>(SortOrder);
    Engine::UiScreen& screen = canvas->Screen();
    tree = &screen.Tree();

    Engine::UiNode cover;
    cover.name = "adPanel";
    cover.rect = Stretched();
    cover.image = Engine::UiImage{.tint = {0.08f, 0.1f, 0.16f, 0.97f}};
    cover.blocksPointer = true;
    cover.visible = false;
    // Added before its children, which need its id as their parent. Update shows and hides the
    // title, countdown and close button through this one node.
    panel = tree->Add(Engine::UiRoot, cover);
    tree->Add(panel, Label("adTitle", "Sample ad", 96.0f, {0.0f, 200.0f}));
    countdown = tree->Add(panel, Label("adCountdown", "", 72.0f, {0.0f, 0.0f}));

    Engine::UiNode close;
    close.name = "adCloseButton";
    // Anchor and pivot share the top right corner, so the offset of -40, -40 leaves a 40 unit gap
    // to both edges.
    close.rect.anchorMin = close.rect.anchorMax = {1.0f, 1.0f};
    close.rect.pivot = {1.0f, 1.0f};
    close.rect.anchoredPosition = {-40.0f, -40.0f};
    close.rect.size = {160.0f, 160.0f};
    close.image = Engine::UiImage{.shape = Engine::ImageShape::Circle, .tint = {1.0f, 1.0f, 1.0f, 0.9f}};
    close.label = Engine::UiLabel{.text = "X", .size = 72.0f, .color = {0.1f, 0.1f, 0.1f, 1.0f}};
    close.behaviour = Engine::UiButton{.handler = "OnClickCloseAdButton"};
    tree->Add(panel, close);

    Engine::UiNode strip = Label("adBanner", "Sample banner", 48.0f, {0.0f, 0.0f});
    strip.rect.anchorMin = {0.0f, 0.0f};
    strip.rect.anchorMax = {1.0f, 0.0f};
    strip.rect.pivot = {0.5f, 0.0f};
    // Replaces the 900 wide box from Label: the anchors span the full width, so only the height
    // counts here.
    strip.rect.size = {0.0f, BannerHeight};
    strip.image = Engine::UiImage{.tint = {0.95f, 0.8f, 0.2f, 1.0f}};
    strip.label->color = {0.1f, 0.1f, 0.1f, 1.0f};
    strip.visible = false;
    banner = tree->Add(Engine::UiRoot, strip);

    // Registered before Bind, under the same name the close button carries.
    screen.Handlers().Add("OnClickCloseAdButton", [this] { OnClickCloseAdButton(); });
    screen.Bind();
}

void AdCoverView::Update() {
    const Engine::AdCover* cover = networks.cover;
    const bool covering = cover != nullptr && cover->Covering();
    (*tree)[panel].visible = covering;
    // Whole seconds left, then that the reward is earned; the text changes once a second.
    const int secondsLeft = covering ? static_cast<int>(std::ceil(cover->SecondsLeft())) : -1;
    // While nothing covers, the count is -1, so a new ad rewrites the text even if it starts at
    // the number last shown. Rounding up turns 4.2 seconds into "5" and 0.3 into "1"; the closing
    // text comes only at zero.
    if (covering && secondsLeft != shownSeconds) {
        (*tree)[countdown].label->text =
            secondsLeft > 0 ? std::to_string(secondsLeft)
                            : (cover->Kind() == Engine::AdKind::Rewarded ? "Reward earned" : "");
    }
    shownSeconds = secondsLeft;
    const bool bannerOnShow =
        (networks.adsService != nullptr && networks.adsService->BannerOnShow()) ||
        (networks.mobileAds != nullptr && networks.mobileAds->BannerOnShow().has_value());
    (*tree)[banner].visible = bannerOnShow && !covering;
    // Uses the visibility just set, so a banner hidden behind a full-screen ad reserves no space.
    canvas->CoverBottom((*tree)[banner].visible ? BannerHeight : 0.0f);
}

void AdCoverView::OnClickCloseAdButton() {
    if (networks.cover != nullptr) {
        networks.cover->Close();
    }
}

} // namespace Velmora
