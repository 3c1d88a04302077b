#pragma once

#include <string>

namespace Engine {

// The ad service network's SDK, as the game's adapter calls it: initialise with the game's
// identifier, then load and show full-screen ads by placement, each with a listener, and a
// banner of its own. Every call and every callback happens on the main thread.

enum class AdServiceError { Internal, NotInitialized, NoFill, NotReady, AlreadyShowing };

// How a full-screen ad ended: the user skipped it, watched it to the end, or the SDK cannot
// tell.
enum class AdServiceShowCompletionState { Skipped, Completed, Unknown };

enum class AdServiceBannerPosition { BottomCenter, TopCenter };

class AdServiceInitializationListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdServiceError error, const std::string& message) = 0;

protected:
    ~AdServiceInitializationListener() = default;
};

class AdServiceLoadListener {
public:
    virtual void OnAdsServiceAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdsServiceFailedToLoad(const std::string& placementId, AdServiceError error,
                                          const std::string& message) = 0;

protected:
    ~AdServiceLoadListener() = default;
};

class AdServiceShowListener {
public:
    virtual void OnAdsServiceShowFailure(const std::string& placementId, AdServiceError error,
                                         const std::string& message) = 0;
    virtual void OnAdsServiceShowStart(const std::string& placementId) = 0;
    virtual void OnAdsServiceShowClick(const std::string& placementId) = 0;
    virtual void OnAdsServiceShowComplete(const std::string& placementId,
                                          AdServiceShowCompletionState state) = 0;

protected:
    ~AdServiceShowListener() = default;
};

class AdServiceSdk {
public:
    virtual ~AdServiceSdk() = default;

    // The listener may be null: the caller then asks IsInitialized.
    virtual void Initialize(const std::string& gameId, bool testMode,
                            AdServiceInitializationListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(const std::string& placementId, AdServiceLoadListener& listener) = 0;
    virtual void Show(const std::string& placementId, AdServiceShowListener& listener) = 0;

    virtual void LoadBanner(const std::string& placementId) = 0;
    virtual bool IsBannerLoaded() const = 0;
    virtual void SetBannerPosition(AdServiceBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    virtual void HideBanner(bool destroy) = 0;

    // No callback reaches these listeners after this (any may be null): a listener calls it
    // before it goes, with each role it plays.
    virtual void Forget(const AdServiceInitializationListener* initialization,
                        const AdServiceLoadListener* load, const AdServiceShowListener* show) = 0;
};

} // namespace Engine
