// The home scene's backdrop on a small stage of its own: the stored level it makes sure of,
// the colours it hands out, the pieces it recycles, the touches and the blends of the ball.
#include "game/screens/HomeManager.h"

#include "engine/content/ContentError.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshNames.h"
#include "engine/render/SpriteRenderer.h"
#include "game/screens/ViewManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/support/EngineTest.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/TrackFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Runs the home backdrop frame by frame on a stage built in code and checks the pieces, the ball's
// colour and the running blends. Loading "Home" calls Assemble, which creates the screen switcher
// first, then the pieces and the ball through Parts, and hands these to the manager; the pointers
// the fixture keeps are set only then. The holder carries the pieces towards -z at 25 units a
// second while the ball stays in place, so distances turn into frame counts. The last test skips
// the "Home" scene and gives broken parts straight to the constructor.
constexpr Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Engine::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Engine::Color BallStart{0.5f, 0.5f, 0.5f, 1.0f};

// A home screen that writes down the stored level it finds when it is shown.
class LevelReadingHome : public Engine::Behaviour<LevelReadingHome, HomeViewController> {
public:
    // Keeps a pointer to the caller's list, so the list must outlive the screen, and a copy of the
    // screen writes to the same one.
    explicit LevelReadingHome(std::vector<int32_t>& seen) : readLevels(&seen) {}
    void OnShow() override {
        // -1 tells a missing level apart from a stored 1.
        readLevels->push_back(Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, -1));
    }

private:
    std::vector<int32_t>* readLevels;
};

// A "Home" stage: a settings store in a fresh folder, a screen switcher whose home screen
// reads the stored level, a holder of flat pieces 20 apart (each a sprite with a box collider
// on one object, 18 long unless a test says otherwise), a unit ball (1 in from the first
// piece's near end unless a test says otherwise, so that the piece passes under it for
// 0.7 s) and the manager. Physics answers the touches.
class HomeManagerTest : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // Registers the scene without building it: Assemble runs at Load, so a test can still change
    // the stage's dimensions after construction.
    HomeManagerTest() : prefs(folder.Path() / "settings.json") {
        homeScreen.Root().AddComponent<LevelReadingHome>(readLevels);
        runtime.Scenes().Register("Home", [this](Engine::Scene& scene) { Assemble(scene); });
    }

    void Load() { runtime.Scenes().LoadScene("Home"); }
    void Step(int frames = 1, float seconds = FrameSeconds) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(seconds);
        }
    }

    HomeManager& Manager() const { return *manager; }
    Engine::GameObject& Holder() const { return *holder; }
    // Counts in the holder's present order. Recycling moves the first piece to the end, so a test
    // that follows one piece keeps a reference to it.
    Engine::GameObject& Piece(size_t index) const { return Holder().Child(index); }
    static Engine::Color ColorOf(const Engine::GameObject& piece) {
        return piece.GetComponent<Engine::SpriteRenderer>()->GetColor();
    }
    std::vector<Engine::Color> PieceColors() const {
        std::vector<Engine::Color> colors;
        for (const auto& piece : Holder().Children()) {
            colors.push_back(ColorOf(*piece));
        }
        return colors;
    }
    Engine::Color BallColor() const { return ball->GetMaterial()->GetMainColor(); }
    // Counts every task the runtime is running, so it equals the number of blends only while
    // nothing else on the stage starts one.
    size_t Blends() { return runtime.Tasks().RunningTaskCount(); }

    // Builds a new holder and ball in the given scene on each call and returns settings that refer
    // to them.
    HomeManager::Settings Parts(Engine::Scene& scene) {
        Engine::GameObject& platform = scene.CreateObject("Platform");
        for (int i = 0; i < pieceCount; ++i) {
            Engine::GameObject& piece = platform.CreateChild("Piece" + std::to_string(i));
            // Centres lie at 0, 20, 40, 60 and 80. With the default length the first piece spans
            // -9 to 9 and the second 11 to 29, which leaves a gap of 2.
            piece.SetLocalPosition({0.0f, 0.0f, 20.0f * static_cast<float>(i)});
            piece.AddComponent<Engine::SpriteRenderer>(Engine::Vector2(10.0f, pieceLength),
                                                       Engine::Colors::White);
            piece.AddComponent<Engine::BoxCollider>(Engine::Vector3(10.0f, 1.0f, pieceLength));
        }
        Engine::GameObject& character = scene.CreateObject("Ball");
        // At height 0.3 the ball reaches down to -0.2, below the box tops at 0.5, so it overlaps
        // the pieces passing along z.
        character.SetPosition({0.0f, 0.3f, ballZ});
        auto mesh = std::make_shared<const Engine::Mesh>(
            std::string(Engine::Meshes::SmoothSphere), Engine::Bounds{Engine::Vec3::Zero, Engine::Vec3::One});
        auto& renderer = character.AddComponent<Engine::MeshRenderer>(
            mesh, std::make_shared<Engine::Material>("Lit", BallStart));
        HomeManager::Settings settings;
        settings.wallColors = palette;
        settings.platformTrans = Engine::Ref<Engine::GameObject>(platform);
        settings.characterMeshRenderer = Engine::Ref<Engine::MeshRenderer>(renderer);
        return settings;
    }

    // The values from here to ballZ are read when Parts runs; changing one after Load has no
    // effect on the stage already built.
    std::vector<Engine::Color> palette{Red, Green, Blue};
    int pieceCount = 5;
    float pieceLength = 18.0f;
    float ballZ = -8.0f;
    std::vector<int32_t> readLevels;

private:
    void Assemble(Engine::Scene& scene) {
        Engine::GameObject& views = scene.CreateObject("ViewManager");
        views.CreateChild("Canvas");
        ScreenTemplates templates;
        templates.homeViewControllerTemplate = &homeScreen;
        views.AddComponent<ViewManager>(templates);
        HomeManager::Settings settings = Parts(scene);
        // The pointers have to be taken before the settings are moved into the manager.
        holder = settings.platformTrans.Get();
        ball = settings.characterMeshRenderer.Get();
        manager = &scene.CreateObject("HomeManager").AddComponent<HomeManager>(std::move(settings));
    }

    IngameTempDir folder;
    Engine::PreferenceStore prefs;
    Engine::BackendSlot<Engine::Preferences>::Scope prefsInstalled = Engine::PlayerPrefs::Use(prefs);
    Engine::Template homeScreen{"HomeView"};
    HomeManager* manager = nullptr;
    Engine::GameObject* holder = nullptr;
    Engine::MeshRenderer* ball = nullptr;

protected:
    // Members are built in order and destroyed in reverse: the store and the template outlive the
    // runtime, and the physics declared below it needs it already built.
    Engine::Runtime runtime;

private:
    InstalledPhysics physics{runtime};
};

TEST_F(HomeManagerTest, StoresLevelOneOnFirstLaunchBeforeTheHomeScreenReadsItAndKeepsAStoredLevel) {
    struct Case {
        std::optional<int32_t> stored;
        int32_t expected;
    };
    // The order matters: both cases share one store, and the first needs it still without a level.
    for (const Case c : {Case{std::nullopt, 1}, Case{7, 7}}) {
        SCOPED_TRACE(c.expected);
        readLevels.clear();
        if (c.stored) {
            Engine::PlayerPrefs::SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, *c.stored);
        }
        Load();
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, -1), c.expected)
            << "stored when the scene wakes";
        // Load only wakes the scene and the screen is shown a frame later, so the manager has to
        // store its level during the load.
        EXPECT_TRUE(readLevels.empty());
        Step();
        EXPECT_THAT(readLevels, ElementsAre(c.expected)) << "the home screen is shown on the first frame";
        EXPECT_EQ(runtime.GetClock().TargetFrameRate(), HomeManager::TargetFrameRate);
    }
}

TEST_F(HomeManagerTest, HandsThePaletteOutInTurnAndTheFirstRecycledPieceGetsTheNextColour) {
    Load();
    Step();
    // Five pieces from three colours wrap round to the second, so the next index is 5 mod 3 = 2,
    // blue.
    EXPECT_THAT(PieceColors(), ElementsAre(Red, Green, Blue, Red, Green));
    EXPECT_EQ(Manager().WallColorIndex(), 2);

    Engine::GameObject& first = Piece(0);
    // The first piece reaches -30 after 30 / 25 = 1.2 s.
    Step(70);
    // 71 frames move the piece to about -29.58 and 73 to about -30.42, so the checks keep clear of
    // the frame that lands on -30 itself.
    ASSERT_EQ(&Piece(0), &first) << "not yet past -30 at " << first.Position().z;
    Step(2);
    EXPECT_EQ(&Piece(4), &first) << "made the last piece";
    EXPECT_FLOAT_EQ(first.LocalPosition().z, 100.0f) << "20 beyond the last";
    EXPECT_EQ(ColorOf(first), Blue);
    EXPECT_EQ(Manager().WallColorIndex(), 0);
}

TEST_F(HomeManagerTest, RecyclesOnePieceAFrameWhenALongFramePushesTwoPastTheLine) {
    Load();
    Step();
    Engine::GameObject& first = Piece(0);
    Engine::GameObject& second = Piece(1);
    // 2 s move the holder 50: both the first (at -50) and the second (at -30) are past the line.
    Step(1, 2.0f);
    // Only the first piece has gone to the back; the second waits at the front for the next frame,
    // though it is past the line too.
    EXPECT_EQ(&Piece(0), &second);
    EXPECT_EQ(&Piece(4), &first);
    EXPECT_FLOAT_EQ(first.LocalPosition().z, 100.0f);
    Step();
    EXPECT_EQ(&Piece(3), &first);
    EXPECT_EQ(&Piece(4), &second);
    EXPECT_FLOAT_EQ(second.LocalPosition().z, 120.0f);
    EXPECT_THAT(PieceColors(), ElementsAre(Blue, Red, Green, Blue, Red));
}

TEST_F(HomeManagerTest, BlendsOnceWhileTheBallLingersInOnePieceAndAgainOnTheNext) {
    Load();
    Step();
    EXPECT_EQ(Manager().CurrentDetectedWall(), &Piece(0));
    EXPECT_EQ(Blends(), 1u) << "the blend starts in the frame of the touch";
    // The ball stays in the first piece for 17.5 / 25 = 0.7 s (42 frames); the blend takes
    // 0.25 s (15 frames).
    for (int frame = 2; frame < 39; ++frame) {
        Step();
        ASSERT_EQ(Manager().CurrentDetectedWall(), &Piece(0));
        // 15 frames of blending that began in frame 1 are over by now; with no further blend up to
        // frame 38, staying in the same piece does not start another.
        if (frame > 18) {
            ASSERT_EQ(Blends(), 0u) << "frame " << frame;
        }
    }
    EXPECT_EQ(BallColor(), Red);
    // 48 frames in all move the holder 20, so the second piece lies where the first began, with
    // the ball inside it. Its blend is younger than 15 frames and still runs.
    Step(10);
    EXPECT_EQ(Manager().CurrentDetectedWall(), &Piece(1));
    EXPECT_EQ(Blends(), 1u);
}

TEST_F(HomeManagerTest, ABlendStartsInTheTouchFrameAndLandsExactlyOnThePieceColour) {
    Load();
    // 0.07 s frames: 0.07, 0.14, 0.21, then 0.28 clamped to the end.
    constexpr float frame = 0.07f;
    Step(1, frame);
    const Engine::Color firstStep = BallColor();
    // One step covers 0.07 / 0.25 = 0.28 of the way: red goes from 0.5 to 0.64 and green from 0.5
    // to 0.36.
    EXPECT_NEAR(firstStep.r, BallStart.r + (Red.r - BallStart.r) * frame / 0.25f, 1e-5f);
    EXPECT_NEAR(firstStep.g, BallStart.g * (1.0f - frame / 0.25f), 1e-5f);
    Step(2, frame);
    EXPECT_NE(BallColor(), Red);
    Step(1, frame);
    EXPECT_EQ(BallColor(), Red);
    EXPECT_EQ(Blends(), 1u) << "it ends at its next resumption";
    Step(1, frame);
    EXPECT_EQ(Blends(), 0u);
}

TEST_F(HomeManagerTest, ATouchDuringABlendStartsASecondOneAndNeitherIsCancelled) {
    // Pieces end to end, the ball just short of the seam: it reaches the second piece 0.1 s
    // after touching the first.
    pieceLength = 20.0f;
    ballZ = 9.0f;
    Load();
    Step();
    ASSERT_EQ(Manager().CurrentDetectedWall(), &Piece(0));
    // The peak is kept because the second blend starts somewhere within these 12 frames, not at a
    // known one.
    size_t mostBlends = 0;
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        mostBlends = std::max(mostBlends, Blends());
    }
    EXPECT_EQ(Manager().CurrentDetectedWall(), &Piece(1));
    // The first blend is still running when the second begins; had the touch cancelled it, the
    // peak would be 1.
    EXPECT_EQ(mostBlends, 2u);
    Step(10);
    EXPECT_EQ(Blends(), 0u);
    EXPECT_EQ(BallColor(), Green) << "the later blend ends last";
}

TEST_F(HomeManagerTest, RefusesABackdropItCannotPlayWhenItIsMade) {
    struct Case {
        const char* name;
        std::function<void(HomeManager::Settings&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"no colour", [](HomeManager::Settings& s) { s.wallColors.clear(); },
         "home.json: wallColors: the backdrop needs at least one colour"},
        {"no holder", [](HomeManager::Settings& s) { s.platformTrans = nullptr; },
         "home.json: platformTrans: no holder of the pieces is given"},
        {"no piece", [this](HomeManager::Settings& s) { s.platformTrans = &runtime.CreateObject("Empty"); },
         "home.json: platformTrans: holds no piece"},
        {"a piece without a sprite", [](HomeManager::Settings& s) { s.platformTrans->CreateChild("Bare"); },
         "home.json: platformTrans.children[5]: piece \"Bare\" has no sprite to colour"},
        {"a collider without a sprite on its object",
         [](HomeManager::Settings& s) {
             // Piece 2 has its own sprite, so this shows that the sprite must sit on the
             // collider's own object, not on a parent.
             s.platformTrans->Child(2).CreateChild("Edge").AddComponent<Engine::BoxCollider>();
         },
         "home.json: platformTrans.children[2]: the collider on \"Edge\" has no sprite on its object"},
        {"no ball", [](HomeManager::Settings& s) { s.characterMeshRenderer = nullptr; },
         "home.json: characterMeshRenderer: no ball is given"},
        {"a ball without a material",
         [](HomeManager::Settings& s) { s.characterMeshRenderer->SetMaterial(nullptr); },
         "home.json: characterMeshRenderer: the ball has no material"},
        {"a ball with a collider",
         [](HomeManager::Settings& s) {
             s.characterMeshRenderer->Object().AddComponent<Engine::SphereCollider>(0.5f);
         },
         "home.json: characterMeshRenderer: the ball carries a collider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made afresh for each case, since breakIt alters the objects themselves as well as the
        // settings.
        HomeManager::Settings settings = Parts(runtime.Scenes().Active());
        c.breakIt(settings);
        EXPECT_THAT([&] { HomeManager made(settings); },
                    ThrowsMessage<Engine::ContentError>(HasSubstr(c.message)));
    }
    // The untouched parts are accepted, so each refusal above comes from the one thing its case
    // broke.
    EXPECT_NO_THROW(HomeManager(Parts(runtime.Scenes().Active())));
}

} // namespace
} // namespace Velmora::Testing
