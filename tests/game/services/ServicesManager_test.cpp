// The service registry across loads of the game's own "Ingame" scene: the first registry and
// its services stay, with the music playing on, and the copy each later load brings goes.
#include "game/services/ServicesManager.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"
#include "game/services/AdManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/TrackFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Velmora::Testing {
namespace {

// Every object and component of a hierarchy.
void CollectHierarchy(Engine::GameObject& object, std::vector<Engine::Ref<Engine::EngineObject>>& out) {
    // The object comes first, then its components, then each child's hierarchy in the same way.
    // The references test false once their object is destroyed, which the test relies on.
    out.emplace_back(&object);
    for (const auto& component : object.Components()) {
        out.emplace_back(component.get());
    }
    for (const auto& child : object.Children()) {
        CollectHierarchy(*child, out);
    }
}

class ServicesAcrossScenesTest : public ::testing::Test {
protected:
    // At 1/40 s a frame, 40 frames make one second of game time.
    static constexpr float FrameSeconds = 1.0f / 40.0f;

    // The content is loaded once and shared by the suite's tests; the scene builder dereferences
    // it, so it must be there before any load.
    static void SetUpTestSuite() { content = GameContent::Load(VELMORA_CONTENT_DIR); }
    static void TearDownTestSuite() { content.reset(); }

    ServicesAcrossScenesTest() : prefs(dataDir.Path() / "settings.json") {
        // Each load's registry hierarchy, noted while the scene is assembled, before it wakes.
        runtime.Scenes().Register("Ingame", [this](Engine::Scene& scene) {
            // This runs again for each load of "Ingame", building a full scene with a registry of
            // its own.
            BuildIngameScene(scene, *content, SceneOptions{});
            for (const auto& root : scene.RootObjects()) {
                if (root->GetComponent<ServicesManager>() != nullptr) {
                    // One list is added per registry found, so index 0 holds the first load's
                    // parts and index 1 the second's.
                    CollectHierarchy(*root, registries.emplace_back());
                }
            }
        });
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(FrameSeconds);
        }
    }

    static inline std::unique_ptr<GameContent> content;
    IngameTempDir dataDir;
    Engine::PreferenceStore prefs;
    Engine::BackendSlot<Engine::Preferences>::Scope prefsInstalled = Engine::PlayerPrefs::Use(prefs);
    std::vector<std::vector<Engine::Ref<Engine::EngineObject>>> registries;
    // The physics and audio members below are built on this runtime, so they follow it here and
    // are destroyed before it.
    Engine::Runtime runtime;
    InstalledPhysics physics{runtime};
    std::unique_ptr<Engine::AudioDevice> audio =
        std::make_unique<Engine::SilentAudioDevice>(runtime.GetClock());
    Engine::BackendSlot<Engine::AudioDevice>::Scope audioInstalled = Engine::Audio::Use(*audio);
};

TEST_F(ServicesAcrossScenesTest, FirstRegistryKeepsItsServicesAndMusicAndALaterCopyGoesAtCreation) {
    runtime.Scenes().LoadScene("Ingame");
    ServicesManager* first = ServicesManager::Instance();
    ASSERT_NE(first, nullptr);
    // Living in the persistent scene, not in "Ingame", is what lets the registry outlast the next
    // load.
    EXPECT_EQ(first->Object().GetScene(), &runtime.Scenes().Persistent());
    // The game's own services, not the do-nothing ones.
    auto* sound = dynamic_cast<SoundManager*>(&first->SoundManager());
    auto* ads = dynamic_cast<AdManager*>(&first->AdManager());
    auto* share = dynamic_cast<ShareManager*>(&first->ShareManager());
    auto* leaderboard = dynamic_cast<LeaderboardManager*>(&first->LeaderboardManager());
    auto* notification = dynamic_cast<NotificationManager*>(&first->NotificationManager());
    // A dynamic_cast gives null for a service of another type, so this stops the test before such
    // a pointer is used.
    ASSERT_TRUE(sound && ads && share && leaderboard && notification);
    Step(40); // the level's music starts at 0.15 s and has faded in by 0.65 s
    Engine::AudioSource& music = *sound->MusicSource();
    ASSERT_TRUE(music.IsPlaying());
    ASSERT_EQ(music.Volume(), SoundManager::MusicFullVolume);
    // The clip and position are kept to tell music that plays on from music that was restarted.
    const auto clip = music.Clip();
    const float playedFor = music.Time();

    runtime.Scenes().LoadScene("Ingame"); // the next level
    ASSERT_EQ(registries.size(), 2u);
    // No frame runs between the load and this check, so the copy has to be gone by the time
    // LoadScene returns.
    for (const auto& part : registries[1]) {
        EXPECT_FALSE(part) << "a part of the later registry survived its creation";
    }
    for (const auto& part : registries[0]) {
        EXPECT_TRUE(part) << "a part of the first registry went with its scene";
    }
    // Addresses are compared, so equal but newly made services would fail.
    EXPECT_EQ(ServicesManager::Instance(), first);
    EXPECT_EQ(&first->SoundManager(), sound);
    EXPECT_EQ(&first->AdManager(), ads);
    EXPECT_EQ(&first->ShareManager(), share);
    EXPECT_EQ(&first->LeaderboardManager(), leaderboard);
    EXPECT_EQ(&first->NotificationManager(), notification);

    // Two frames are 0.05 s, still before the new level starts its music at 0.15 s, so the
    // position must have grown by just that much.
    Step(2);
    EXPECT_TRUE(music.IsPlaying()) << "the scene change did not cut the music";
    EXPECT_EQ(music.Clip(), clip);
    EXPECT_NEAR(music.Time(), playedFor + 2 * FrameSeconds, 1e-4f);
    // That makes 12 frames, or 0.3 s, since the load. Music restarted at 0.15 s is about 0.15 s
    // in, well below the roughly 0.85 s noted before.
    Step(10); // the new level starts its music again from the beginning
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_LT(music.Time(), playedFor);
}

} // namespace
} // namespace Velmora::Testing
