#pragma once

#include "engine/core/Runtime.h"
#include "engine/net/HttpLimits.h"
#include "engine/net/HttpPolling.h"
#include "engine/net/curl/CurlHttpClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/screens/ScreenTemplates.h"
#include "game/services/DeploymentSettings.h"
#include "tests/support/DreamloDouble.h"
#include "tests/support/IngameTempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace Velmora::Testing {

// A running engine whose HTTP client is the game's curl backend, installed and polled once a
// frame, with the leaderboard double to talk to and a fresh preference store. Frames advance
// by the real time that passed, as a window's do, so the game's waits and the network's
// limits run on one clock.
class LeaderboardFixture : public ::testing::Test {
protected:
    LeaderboardFixture();
    ~LeaderboardFixture() override = default;

    // The double's address and codes.
    LeaderboardSettings Settings() const;
    // Registers the scene "Home" with the app objects the screens need: the registry with the
    // game's leaderboard client set up by settings (and no other service), and a ViewManager
    // over the screens, which must outlive the scene.
    void RegisterHome(const LeaderboardSettings& settings, const ScreenTemplates& screens);
    // Runs frames until done() holds or 20 s have passed; false then.
    bool StepUntil(const std::function<bool()>& done);
    // Runs frames for this long.
    void StepFor(std::chrono::milliseconds duration);
    // The longest frame since the fixture began.
    double LongestFrameMs() const { return longestFrameMs; }

    // Shorter than the game's, so that a server that never answers costs a test little.
    static constexpr Engine::HttpLimits Limits{std::chrono::milliseconds(1000),
                                               std::chrono::milliseconds(4000), std::size_t{1} << 20};

    DreamloDouble server;
    IngameTempDir dataDir;
    Engine::PreferenceStore prefs{dataDir.Path() / "settings.json"};
    Engine::BackendSlot<Engine::Preferences>::Scope prefsInstalled = Engine::PlayerPrefs::Use(prefs);
    Engine::CurlHttpClient http{Limits};
    Engine::BackendSlot<Engine::HttpClient>::Scope httpInstalled = Engine::HttpClient::Use(http);
    Engine::HttpPolling polling{http};
    // After the client: the scene and its tasks go first.
    Engine::Runtime runtime;

private:
    void StepRealTime();

    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
    double longestFrameMs = 0.0;
};

} // namespace Velmora::Testing
