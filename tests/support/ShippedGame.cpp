/*
 * Plays a shipped level under a test's control. The event log writes to the fixture's stream until
 * the destructor clears the sink, and StartLevel fixes the sources of chance before the scene
 * loads.
 */
#include "tests/support/ShippedGame.h"

#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/scenes/Scenes.h"
#include "tests/support/IngameFixture.h"

#include <memory>

namespace Velmora::Testing {

ShippedGameTest::ShippedGameTest() : prefs(dataDir.Path() / "settings.json") {
    Engine::EventLog::SetSink(&events, &runtime.GetClock());
}

ShippedGameTest::~ShippedGameTest() {
    Engine::EventLog::SetSink(nullptr, nullptr);
}

const GameContent& ShippedGameTest::Content() {
    static const std::unique_ptr<GameContent> content = GameContent::Load(VELMORA_CONTENT_DIR);
    return *content;
}

void ShippedGameTest::StartLevel(int32_t level) {
    Engine::Random::InitState(static_cast<uint32_t>(level));
    // The source returns the same count at each call: level 7 gives seed 7 and tick count 7. Both
    // must be set before the first frame, which builds the level.
    runtime.GetClock().SetTickCountSource([level] { return int64_t{level}; });
    RegisterScenes(runtime.Scenes(), Content(), SceneOptions{level});
    runtime.Scenes().LoadScene("Ingame");
    runtime.Step(FrameSeconds);
}

std::vector<nlohmann::json> ShippedGameTest::Events(std::string_view name) const {
    return ParseEvents(events.str(), name);
}

} // namespace Velmora::Testing
