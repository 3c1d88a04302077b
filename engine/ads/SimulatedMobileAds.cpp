/*
 * Simulates an ad network whose ad objects share their Unit records with it behind one mutex.
 * LoadAd and Show change a Unit's phase, and the cover's callbacks queue events through Raise.
 * Once a frame PollInput runs the actions queued for the frame loop, counts down initialisation
 * and loads, then hands the queued events to the event thread as one batch and blocks until it is
 * done. Handlers and actions run with the mutex released, so they can call back into the network.
 */
#include "engine/ads/SimulatedMobileAds.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <utility>

namespace Engine {

// The ad object holds the owning pointer and the network a weak one, so a Unit goes away with its
// ad object.
struct SimulatedMobileAds::Unit {
    enum class Phase { Idle, Loading, Loaded };

    AdKind kind = AdKind::Interstitial;
    Phase phase = Phase::Idle;
    float loadLeft = 0.0f;
    // Cleared when the ad object is destroyed or released. Events still queued for it then find no
    // handlers, and the next PollInput drops it from the list.
    bool alive = true;
    // Banners: on show at `position` once loaded, until hidden.
    bool bannerOnShow = false;
    MobileAdPosition position = MobileAdPosition::Bottom;
    std::vector<MobileFullScreenAd::ClosedHandler> closed;
    std::vector<MobileRewardedAd::EarnedRewardHandler> earned;
};

namespace {

// Runs one raised event; an exception from a handler ends the event, not the thread.
void RaiseOne(const std::function<void()>& event) {
    // The catch is per event, so later events of the same batch still run. Within one event, a
    // handler that throws keeps the handlers after it from being called.
    try {
        event();
    } catch (const std::exception& error) {
        ReportError(std::string("an ad event handler failed: ") + error.what());
    } catch (...) {
        ReportError("an ad event handler failed");
    }
}

} // namespace

// A full-screen ad object of the network; the interface says which kind.
template <class Interface>
class SimulatedFullScreenAd : public Interface {
public:
    SimulatedFullScreenAd(SimulatedMobileAds& owner, std::shared_ptr<SimulatedMobileAds::Unit> state)
        : network(owner), unit(std::move(state)) {}
    ~SimulatedFullScreenAd() override { Release(); }
    SimulatedFullScreenAd(const SimulatedFullScreenAd&) = delete;
    SimulatedFullScreenAd& operator=(const SimulatedFullScreenAd&) = delete;

    void SubscribeClosed(MobileFullScreenAd::ClosedHandler handler) override {
        const std::lock_guard lock(network.mutex);
        unit->closed.push_back(std::move(handler));
    }
    void LoadAd(const AdRequest& /*request*/) override { network.Load(*unit); }
    bool IsLoaded() const override { return network.IsLoaded(*unit); }
    void Show() override { network.Show(unit); }

protected:
    // No event of this object is raised after this.
    void Release() {
        const std::lock_guard lock(network.mutex);
        unit->alive = false;
    }

    // A plain reference: the network must outlive its ad objects, whose destructors still lock its
    // mutex.
    SimulatedMobileAds& network;
    std::shared_ptr<SimulatedMobileAds::Unit> unit;
};

class SimulatedInterstitialAd final : public SimulatedFullScreenAd<MobileInterstitialAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    // Ends the events and any load under way while the object itself lives on; the destructor's
    // second Release changes nothing.
    void Destroy() override { Release(); }
};

class SimulatedRewardedAd final : public SimulatedFullScreenAd<MobileRewardedAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void SubscribeUserEarnedReward(EarnedRewardHandler handler) override {
        const std::lock_guard lock(network.mutex);
        unit->earned.push_back(std::move(handler));
    }
};

class SimulatedBannerView final : public MobileBannerView {
public:
    SimulatedBannerView(SimulatedMobileAds& owner, std::shared_ptr<SimulatedMobileAds::Unit> state)
        : network(owner), unit(std::move(state)) {}
    ~SimulatedBannerView() override { Destroy(); }
    SimulatedBannerView(const SimulatedBannerView&) = delete;
    SimulatedBannerView& operator=(const SimulatedBannerView&) = delete;

    void LoadAd(const AdRequest& /*request*/) override { network.Load(*unit); }
    void Hide() override {
        const std::lock_guard lock(network.mutex);
        // The phase stays as it is. The next load that fills puts the banner on show again.
        unit->bannerOnShow = false;
    }
    void Destroy() override {
        const std::lock_guard lock(network.mutex);
        unit->alive = false;
        unit->bannerOnShow = false;
    }

private:
    SimulatedMobileAds& network;
    std::shared_ptr<SimulatedMobileAds::Unit> unit;
};

SimulatedMobileAds::SimulatedMobileAds(const Clock& frameClock, AdCover& adCover,
                                       SimulatedAdSettings simulated)
    : clock(frameClock), cover(adCover), settings(simulated) {
    // Started in the body, once every member the thread uses has been constructed.
    eventThread = std::thread([this] { EventThread(); });
}

SimulatedMobileAds::~SimulatedMobileAds() {
    {
        // Set under the mutex so that the event thread can't miss the wake-up between testing its
        // condition and going to sleep.
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    batchReady.notify_all();
    // The thread uses the members, so it has to end before they are destroyed; destroying a
    // std::thread that is still joinable would also terminate the program.
    eventThread.join();
}

void SimulatedMobileAds::Initialize(InitializationHandler onComplete) {
    initialized = std::move(onComplete);
    // PollInput counts this down and then queues the handler. A second call before that replaces
    // the handler and starts the time again.
    initializingFor = settings.initializationSeconds;
}

void SimulatedMobileAds::RunInFrameLoop(std::function<void()> action) {
    // Locked because event handlers call this from the event thread to get back to the frame loop.
    const std::lock_guard lock(mutex);
    inFrame.push_back(std::move(action));
}

std::shared_ptr<SimulatedMobileAds::Unit> SimulatedMobileAds::AddUnit(AdKind kind) {
    auto unit = std::make_shared<Unit>();
    unit->kind = kind;
    const std::lock_guard lock(mutex);
    units.push_back(unit);
    return unit;
}

std::unique_ptr<MobileBannerView> SimulatedMobileAds::CreateBannerView(const std::string& /*unitId*/,
                                                                       MobileAdSize /*size*/,
                                                                       MobileAdPosition position) {
    std::shared_ptr<Unit> unit = AddUnit(AdKind::Banner);
    // Set after AddUnit has let go of the mutex; BannerOnShow reads it only once a load has
    // filled.
    unit->position = position;
    return std::make_unique<SimulatedBannerView>(*this, std::move(unit));
}

std::unique_ptr<MobileInterstitialAd>
SimulatedMobileAds::CreateInterstitialAd(const std::string& /*unitId*/) {
    return std::make_unique<SimulatedInterstitialAd>(*this, AddUnit(AdKind::Interstitial));
}

std::unique_ptr<MobileRewardedAd> SimulatedMobileAds::CreateRewardedAd(const std::string& /*unitId*/) {
    return std::make_unique<SimulatedRewardedAd>(*this, AddUnit(AdKind::Rewarded));
}

std::optional<MobileAdPosition> SimulatedMobileAds::BannerOnShow() const {
    const std::lock_guard lock(mutex);
    for (const std::weak_ptr<Unit>& weak : units) {
        const std::shared_ptr<Unit> unit = weak.lock();
        // A destroyed banner can stay listed until the next PollInput, hence the test of alive.
        // With several banners on show, the one created first is reported.
        if (unit && unit->alive && unit->bannerOnShow) {
            return unit->position;
        }
    }
    return std::nullopt;
}

void SimulatedMobileAds::Load(Unit& unit) {
    {
        const std::lock_guard lock(mutex);
        // Loading again restarts the countdown and gives up an ad already loaded: until the new
        // load fills, Show does nothing.
        unit.phase = Unit::Phase::Loading;
        unit.loadLeft = settings.LoadSeconds();
    }
    log.Emit(unit.kind, "request");
}

bool SimulatedMobileAds::IsLoaded(const Unit& unit) const {
    const std::lock_guard lock(mutex);
    return unit.phase == Unit::Phase::Loaded;
}

void SimulatedMobileAds::Show(const std::shared_ptr<Unit>& unit) {
    {
        const std::lock_guard lock(mutex);
        if (unit->phase != Unit::Phase::Loaded) {
            return;
        }
        // Taken under the same lock as the test, so one load pays for one show and a second Show
        // returns above.
        unit->phase = Unit::Phase::Idle;
    }
    const AdKind kind = unit->kind;
    // Weak, so that callbacks held by the cover or the queue don't keep a destroyed ad's Unit
    // alive.
    const std::weak_ptr<Unit> weak = unit;
    const auto onWatched = [this, weak, kind] {
        if (kind != AdKind::Rewarded) {
            return;
        }
        log.Emit(kind, "rewarded");
        Raise([this, weak] {
            // Copied under the mutex but called without it: a handler may well call LoadAd, which
            // locks the same non-recursive mutex and would deadlock.
            std::vector<MobileRewardedAd::EarnedRewardHandler> handlers;
            if (const std::shared_ptr<Unit> u = weak.lock()) {
                const std::lock_guard lock(mutex);
                if (u->alive) {
                    handlers = u->earned;
                }
            }
            const MobileAdsReward reward{"coins", 1.0};
            for (const auto& handler : handlers) {
                handler(reward);
            }
        });
    };
    // Raised for both kinds and however the ad ended; only the earned reward event tells that a
    // rewarded ad was watched.
    const auto onClosed = [this, weak, kind](bool /*watchedToEnd*/) {
        log.Emit(kind, "closed");
        Raise([this, weak] {
            std::vector<MobileFullScreenAd::ClosedHandler> handlers;
            if (const std::shared_ptr<Unit> u = weak.lock()) {
                const std::lock_guard lock(mutex);
                if (u->alive) {
                    handlers = u->closed;
                }
            }
            for (const auto& handler : handlers) {
                handler();
            }
        });
    };
    const float seconds = kind == AdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    // Called without the mutex, since both callbacks lock it through Raise. A false result means
    // the ad wasn't shown, so the claim on it is undone.
    if (!cover.Show(kind, seconds, pauseWhileCovered, onWatched, onClosed)) {
        const std::lock_guard lock(mutex);
        unit->phase = Unit::Phase::Loaded; // still there for a later show
        return;
    }
    log.Emit(kind, "show");
}

void SimulatedMobileAds::Raise(std::function<void()> event) {
    const std::lock_guard lock(mutex);
    raising.push_back(std::move(event));
}

void SimulatedMobileAds::PollInput() {
    std::vector<std::function<void()>> actions;
    {
        const std::lock_guard lock(mutex);
        // Swapped out so that the actions run unlocked; one that calls RunInFrameLoop again is
        // queued for the next frame.
        actions.swap(inFrame);
    }
    for (const auto& action : actions) {
        RaiseOne(action);
    }

    // Unscaled, so loads go on while game time is paused.
    const float seconds = clock.UnscaledDeltaTime();
    if (initializingFor) {
        *initializingFor -= seconds;
        if (*initializingFor <= 0.0f) {
            initializingFor.reset();
            // Queued before the events are collected below, so the handler runs in this same
            // frame's batch.
            Raise([handler = std::move(initialized)] {
                if (handler) {
                    handler(MobileAdsInitializationStatus{});
                }
            });
            // A moved-from std::function has an unspecified state, so it is emptied explicitly.
            initialized = nullptr;
        }
    }

    // What the log needs of a finished load, copied so that it can be written after the mutex is
    // released.
    struct Finished {
        AdKind kind;
        bool filled;
    };
    std::vector<Finished> finished;
    std::vector<std::function<void()>> events;
    {
        const std::lock_guard lock(mutex);
        // Done before the countdown, so a load whose ad was released never finishes.
        std::erase_if(units, [](const std::weak_ptr<Unit>& weak) {
            const std::shared_ptr<Unit> unit = weak.lock();
            return !unit || !unit->alive;
        });
        for (const std::weak_ptr<Unit>& weak : units) {
            const std::shared_ptr<Unit> unit = weak.lock();
            if (!unit || unit->phase != Unit::Phase::Loading) {
                continue;
            }
            // With 0.5 seconds to load and frames of 0.25, the first leaves 0.25 and the second
            // reaches 0, which finishes the load.
            unit->loadLeft -= seconds;
            if (unit->loadLeft > 0.0f) {
                continue;
            }
            const bool filled = settings.Fills();
            unit->phase = filled ? Unit::Phase::Loaded : Unit::Phase::Idle;
            // A filled banner shows itself without a Show call; a reload that fails takes the
            // banner down.
            unit->bannerOnShow = unit->kind == AdKind::Banner && filled;
            finished.push_back({unit->kind, filled});
        }
        // Events that handlers raise while this batch runs go into the emptied queue and wait for
        // the next frame.
        events.swap(raising);
    }
    // No handler is told of a finished load; the game asks IsLoaded.
    for (const Finished& load : finished) {
        log.Emit(load.kind, load.filled ? "loaded" : "failed");
        if (load.kind == AdKind::Banner && load.filled) {
            log.Emit(load.kind, "show");
        }
    }
    if (!events.empty()) {
        RaiseOnEventThread(std::move(events));
    }
    // After the batch, so that requests logged by its handlers come before the flush.
    log.Flush();
}

void SimulatedMobileAds::RaiseOnEventThread(std::vector<std::function<void()>> events) {
    std::unique_lock lock(mutex);
    handedOver = std::move(events);
    batchWaiting = true;
    batchReady.notify_all();
    // Waiting releases the mutex, which the event thread needs to take the batch. The frame loop
    // stands still here, so a handler that waited for it would deadlock.
    batchDone.wait(lock, [this] { return !batchWaiting; });
}

void SimulatedMobileAds::EventThread() {
    std::unique_lock lock(mutex);
    for (;;) {
        batchReady.wait(lock, [this] { return batchWaiting || stopping; });
        // Reached only when stopping: a batch already handed over is raised first.
        if (!batchWaiting) {
            return;
        }
        std::vector<std::function<void()>> batch = std::move(handedOver);
        handedOver.clear();
        lock.unlock();
        for (const auto& event : batch) {
            RaiseOne(event);
        }
        lock.lock();
        // Cleared only after the last event, as this is what lets the frame loop go on.
        batchWaiting = false;
        batchDone.notify_all();
    }
}

} // namespace Engine
