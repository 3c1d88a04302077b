#pragma once

#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/scenes/GameContent.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/TrackFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <sstream>
#include <string_view>
#include <vector>

namespace Velmora::Testing {

// A level of the game's own content in the game's own "Ingame" scene, played as the game
// plays it: a settings store in a fresh folder, physics answering the queries and the event
// log captured.
class ShippedGameTest : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 40.0f;

    ShippedGameTest();
    ~ShippedGameTest() override;

    // The shipped content, loaded once for the whole test run.
    static const GameContent& Content();

    // Loads "Ingame" to play the given level, with the global generator and the shuffle's
    // tick count seeded by its number, and runs the first frame: the level is built.
    void StartLevel(int32_t level);
    // Runs frames until done() holds, at most the given number of seconds; true when it held.
    template <class Done>
    bool StepUntil(Done done, double seconds) {
        for (double elapsed = 0.0; elapsed < seconds; elapsed += FrameSeconds) {
            runtime.Step(FrameSeconds);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    std::vector<nlohmann::json> Events(std::string_view name = {}) const;

    IngameTempDir dataDir;
    Engine::PreferenceStore prefs;
    Engine::BackendSlot<Engine::Preferences>::Scope prefsInstalled = Engine::PlayerPrefs::Use(prefs);
    std::ostringstream events;
    Engine::Runtime runtime;
    InstalledPhysics physics{runtime};
};

} // namespace Velmora::Testing
