/*
 * Plays an ad network inside the frame loop: requests record work, and PollInput advances it by
 * real time. A full-screen placement moves from loads to loaded in FinishLoad, then Show hands it
 * to the shared cover, whose closed handler leads to EndShow. Listener calls are queued by Later
 * and made by PollInput, so no listener is called from inside its own request. Load and Show
 * succeed only once enough polls have passed after Initialize.
 */
#include "engine/ads/SimulatedAdService.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <utility>

namespace Engine {

SimulatedAdService::SimulatedAdService(const Clock& frameClock, AdCover& adCover, Placements placementIds,
                                       SimulatedAdSettings simulated)
    : clock(frameClock), cover(adCover), placements(std::move(placementIds)), settings(simulated) {}

// Knows the full-screen placements only: the banner's gives nullopt, so Load and Show refuse it.
std::optional<AdKind> SimulatedAdService::KindOf(const std::string& placementId) const {
    if (placementId == placements.interstitial) {
        return AdKind::Interstitial;
    }
    if (placementId == placements.rewarded) {
        return AdKind::Rewarded;
    }
    return std::nullopt;
}

// The listener's address is kept beside the call only so that Forget can find and drop it.
void SimulatedAdService::Later(const void* listener, std::function<void()> call) {
    callbacks.push_back({listener, std::move(call)});
}

void SimulatedAdService::Initialize(const std::string& /*gameId*/, bool testMode,
                                    AdServiceInitializationListener* listener) {
    testAds = testMode;
    initializationListener = listener;
    // A repeated call replaces the listener but does not restart a countdown under way.
    if (!initialized && !initializingFor) {
        initializingFor = settings.initializationSeconds;
    }
}

void SimulatedAdService::Load(const std::string& placementId, AdServiceLoadListener& listener) {
    const std::optional<AdKind> kind = KindOf(placementId);
    if (!initialized || !kind) {
        const AdServiceError error = initialized ? AdServiceError::Internal : AdServiceError::NotInitialized;
        const char* message = initialized ? "unknown placement" : "not initialised";
        Later(&listener, [placementId, &listener, error, message] {
            listener.OnAdsServiceFailedToLoad(placementId, error, message);
        });
        return;
    }
    log.Emit(*kind, "request");
    // A second load of a placement still loading replaces the first.
    std::erase_if(loads, [&](const Loading& load) { return load.placement == placementId; });
    loads.push_back({placementId, &listener, settings.LoadSeconds()});
}

void SimulatedAdService::LoadBanner(const std::string& placementId) {
    if (placementId != placements.banner) {
        return;
    }
    log.Emit(AdKind::Banner, "request");
    // A null listener marks the banner's load, so this drops an earlier one still loading and
    // leaves the full-screen loads alone.
    std::erase_if(loads, [](const Loading& load) { return load.listener == nullptr; });
    loads.push_back({placementId, nullptr, settings.LoadSeconds()});
}

void SimulatedAdService::ShowBanner(const std::string& placementId) {
    if (bannerLoaded && placementId == placements.banner && !bannerOnShow) {
        bannerOnShow = true;
        log.Emit(AdKind::Banner, "show");
    }
}

void SimulatedAdService::HideBanner(bool destroy) {
    bannerOnShow = false;
    if (destroy) {
        bannerLoaded = false;
    }
}

void SimulatedAdService::Show(const std::string& placementId, AdServiceShowListener& listener) {
    const std::optional<AdKind> kind = KindOf(placementId);
    const auto isLoaded = std::find(loaded.begin(), loaded.end(), placementId);
    const auto fail = [&](AdServiceError error, const char* message) {
        Later(&listener, [placementId, &listener, error, message] {
            listener.OnAdsServiceShowFailure(placementId, error, message);
        });
    };
    if (!initialized) {
        fail(AdServiceError::NotInitialized, "not initialised");
        return;
    }
    if (!kind || isLoaded == loaded.end()) {
        fail(AdServiceError::NotReady, "nothing loaded");
        return;
    }
    // The cover keeps both handlers, which capture this, so the service has to outlive the ad it
    // shows.
    const bool shown = cover.Show(
        *kind, *kind == AdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds, true,
        [this, kind] {
            if (*kind == AdKind::Rewarded) {
                log.Emit(*kind, "rewarded");
            }
        },
        [this, placementId, kind](bool watched) { EndShow(placementId, *kind, watched); });
    // A refused ad stays in loaded and can be shown later without another Load.
    if (!shown) {
        fail(AdServiceError::AlreadyShowing, "another ad is on show");
        return;
    }
    // Each load is good for one show. The iterator is still valid, as cover.Show only stores the
    // handlers and nothing has changed loaded since the search.
    loaded.erase(isLoaded);
    showListener = &listener;
    log.Emit(*kind, "show");
    Later(&listener, [placementId, &listener] { listener.OnAdsServiceShowStart(placementId); });
}

void SimulatedAdService::EndShow(const std::string& placementId, AdKind kind, bool watchedToEnd) {
    log.Emit(kind, "closed");
    // Null when Forget dropped the listener during the ad: the close is then logged but reported
    // to nobody.
    AdServiceShowListener* listener = std::exchange(showListener, nullptr);
    if (listener == nullptr) {
        return;
    }
    const AdServiceShowCompletionState state =
        watchedToEnd ? AdServiceShowCompletionState::Completed : AdServiceShowCompletionState::Skipped;
    Later(listener,
          [placementId, listener, state] { listener->OnAdsServiceShowComplete(placementId, state); });
}

void SimulatedAdService::Forget(const AdServiceInitializationListener* initialization,
                                const AdServiceLoadListener* load, const AdServiceShowListener* show) {
    const auto forgotten = [&](const void* listener) {
        // Null never matches: the banner's load has a null listener, and a caller passing null for
        // a role would otherwise cancel it. An object with several roles has a different address
        // for each, so all three are compared.
        return listener != nullptr && (listener == initialization || listener == load || listener == show);
    };
    std::erase_if(callbacks, [&](const Callback& callback) { return forgotten(callback.listener); });
    std::erase_if(loads, [&](const Loading& loading) { return forgotten(loading.listener); });
    if (forgotten(showListener)) {
        showListener = nullptr;
    }
    if (forgotten(initializationListener)) {
        initializationListener = nullptr;
    }
}

void SimulatedAdService::FinishLoad(const Loading& load) {
    if (load.listener == nullptr) {
        // A reload without fill also clears a banner loaded before.
        bannerLoaded = settings.Fills();
        log.Emit(AdKind::Banner, bannerLoaded ? "loaded" : "failed");
        return;
    }
    const AdKind kind = KindOf(load.placement).value_or(AdKind::Interstitial);
    AdServiceLoadListener* listener = load.listener;
    const std::string placement = load.placement;
    if (settings.Fills()) {
        log.Emit(kind, "loaded");
        // Loading a placement that is already loaded keeps one entry, so it still allows one show.
        if (std::find(loaded.begin(), loaded.end(), placement) == loaded.end()) {
            loaded.push_back(placement);
        }
        Later(listener, [listener, placement] { listener->OnAdsServiceAdLoaded(placement); });
        return;
    }
    log.Emit(kind, "failed");
    Later(listener, [listener, placement] {
        listener->OnAdsServiceFailedToLoad(placement, AdServiceError::NoFill, "no ad to show");
    });
}

void SimulatedAdService::PollInput() {
    // What earlier calls caused is delivered first; what these callbacks cause, in a later frame.
    std::vector<Callback> due;
    // Swapped out because a callback may call Load or Show, which can add to callbacks during the
    // loop.
    due.swap(callbacks);
    for (const Callback& callback : due) {
        callback.call();
    }
    const float seconds = clock.UnscaledDeltaTime();
    // With 0.05 s to wait and frames of 0.02 s, the third poll sets initialized and the fourth
    // calls the listener.
    if (initializingFor) {
        *initializingFor -= seconds;
        if (*initializingFor <= 0.0f) {
            initializingFor.reset();
            initialized = true;
            if (AdServiceInitializationListener* listener = initializationListener) {
                Later(listener, [listener] { listener->OnInitializationComplete(); });
            }
        }
    }
    std::vector<Loading> finished;
    for (Loading& load : loads) {
        // Loads requested by the callbacks above are already in the list, so this frame's time
        // counts for them too.
        load.secondsLeft -= seconds;
        if (load.secondsLeft <= 0.0f) {
            finished.push_back(load);
        }
    }
    // The same test as in the loop above, so exactly the loads copied to finished are removed.
    std::erase_if(loads, [](const Loading& load) { return load.secondsLeft <= 0.0f; });
    for (const Loading& load : finished) {
        FinishLoad(load);
    }
}

} // namespace Engine
