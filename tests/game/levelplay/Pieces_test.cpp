#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/common/Layers.h"
#include "game/levelplay/PointController.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TrackFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Where the pieces under test are placed: far enough ahead of the player not to be behind it.
constexpr float ahead = 50.0f;
constexpr Engine::Color StripColor{0.2f, 0.4f, 0.9f, 0.8f};
constexpr Engine::Color DestroyerColor{0.9f, 0.2f, 0.1f, 1.0f};

void ExpectVectorNear(const Engine::Vector3& actual, const Engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

void ExpectColorNear(const Engine::Color& actual, const Engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

Engine::Vector3 Vector(const nlohmann::json& xyz) {
    return {xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>()};
}

Engine::Color Color(const nlohmann::json& rgba) {
    return {rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>(), rgba[3].get<float>()};
}

// A record serving every level with that many LEVEL_1 tiles and tiles a colour, and three
// walls. Its ball does not move by itself: the test moves it.
LevelConfiguration TestedLevel(int32_t tiles, int32_t tilesPerColor) {
    return {.minLevel = 1,
            .maxLevel = 1000,
            .minPlayerMovementSpeed = 0,
            .maxPlayerMovementSpeed = 0,
            .minPlayerSteeringSpeed = 0,
            .maxPlayerSteeringSpeed = 0,
            .minWallAmount = 3,
            .maxWallAmount = 3,
            .listPlatformConfiguration = {PlatformConfiguration(
                {.minPlatformAmount = tiles, .maxPlatformAmount = tiles})},
            .platformAmountToChangeColors = tilesPerColor};
}

template <class Piece>
Piece& Place(Piece* piece, const Engine::Vector3& at) {
    if (piece == nullptr) {
        throw std::logic_error("the pool gave no piece");
    }
    piece->Object().SetPosition(at);
    piece->Object().SetActive(true);
    return *piece;
}

// A scene whose level lays nothing: the test places every piece itself, far ahead of the
// player's ball (which sits at the origin, three steps above its editor size).
class PieceTest : public TrackFixture {
protected:
    void SetUp() override {
        settings.listLevelConfiguration.clear();
        LoadIngame();
        StepUntil(0.2); // the game flow has started playing
        ClearEvents();
    }

    // The player's ball rests on the track with its centre 0.65 above the player's object.
    void MovePlayerTo(float x, float z) { Player().Object().SetPosition({x, 0.0f, z}); }

    static MaterialRef Material(const Engine::Color& color) {
        return std::make_shared<Engine::Material>("Lit", color);
    }
};

// --- what the pieces watch for ---

struct WatcherCase {
    std::string name;
    std::function<Engine::GameObject&(PoolManager&)> place; // at (0, 0, ahead)
    std::string reaction;                                   // the clip a touch plays
    bool switchesOff;
};

void PrintTo(const WatcherCase& c, std::ostream* os) {
    *os << c.name;
}

class WatcherTest : public PieceTest, public ::testing::WithParamInterface<WatcherCase> {};

TEST_P(WatcherTest, FindsThePlayersBallAndNothingOnOtherLayers) {
    const WatcherCase& c = GetParam();
    Engine::GameObject& piece = c.place(Pool());
    // Where the player's ball will be, as big as it is.
    Engine::GameObject& intruder = runtime.CreateObject("Intruder");
    intruder.SetPosition({0.0f, 0.65f, ahead});
    intruder.AddComponent<Engine::SphereCollider>(0.65f);
    for (const int layer : {Layers::Default, Layers::IgnoreRaycast, Layers::Track, Layers::Obstacle,
                            Layers::FirstWall, Layers::Brick, Layers::FinishLine, Layers::Ball}) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        intruder.SetLayer(layer);
        Step();
        EXPECT_THAT(Events(), IsEmpty());
        EXPECT_TRUE(piece.ActiveSelf());
    }
    runtime.DestroyImmediate(intruder);

    MovePlayerTo(0.0f, ahead);
    Step();
    EXPECT_THAT(Sounds(), ElementsAre(c.reaction));
    EXPECT_EQ(piece.ActiveSelf(), !c.switchesOff);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, WatcherTest,
    ::testing::Values(
        WatcherCase{"BuilderBall",
                    [](PoolManager& pool) -> Engine::GameObject& {
                        return Place(pool.GetBuilderBallController(), {0.0f, 0.5f, ahead}).Object();
                    },
                    "player_scale_up", true},
        WatcherCase{"DestroyerBall",
                    [](PoolManager& pool) -> Engine::GameObject& {
                        return Place(pool.GetDestroyerBallController(), {0.0f, 0.5f, ahead}).Object();
                    },
                    "player_scale_down", true},
        WatcherCase{"ColorStrip",
                    [](PoolManager& pool) -> Engine::GameObject& {
                        return Place(pool.GetColorPlatformController(), {0.0f, 0.0f, ahead}).Object();
                    },
                    "player_changed_color", false}),
    Engine::Testing::CaseName());

// --- touching the balls and the strips ---

TEST_F(PieceTest, BuilderBallGrowsTheBallOneSeatedStepAndSwitchesOff) {
    // A ball of radius 0.5 whose centre is 1.1 from the centre of the player's ball (radius
    // 0.65): the two overlap, and do not a tenth further apart.
    BuilderBallController& ball = Place(Pool().GetBuilderBallController(), {1.1f, 0.65f, ahead});
    ball.OnSetup(Material(Engine::Colors::Green));
    MovePlayerTo(-0.1f, ahead);
    Step();
    EXPECT_THAT(Events(), IsEmpty());
    MovePlayerTo(0.0f, ahead);
    Step();

    EXPECT_FALSE(ball.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(Player().MeshScale(), 1.4f);
    ExpectVectorNear(PlayerMesh().Object().LocalPosition(), {0.0f, 0.7f, 0.0f});
    EXPECT_FLOAT_EQ(PlayerMesh().WorldBounds().Min().y, 0.0f) << "the ball's bottom stays on the track";
    EXPECT_THAT(Sounds(), ElementsAre("player_scale_up"));
    const auto effects = Events("effect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]["kind"], "scale_up");
    ExpectColorNear(Color(effects[0]["color"]), Player().BallColor());
    ExpectVectorNear(Vector(effects[0]["position"]), {0.0f, 0.7f, 0.0f});

    Step(5);
    EXPECT_FLOAT_EQ(Player().MeshScale(), 1.4f) << "a ball acts once per placement";
}

TEST_F(PieceTest, DestroyerBallBurstsWhereItTouchesThenShrinksTheBallWithSound) {
    // Beside the ball, overlapping it: the closest point of the player's collider (a sphere of
    // radius 0.65 around (0, 0.65, ahead)) to the ball's centre is on its side.
    DestroyerBallController& ball = Place(Pool().GetDestroyerBallController(), {1.0f, 0.65f, ahead});
    ball.OnSetup(Material(DestroyerColor));
    MovePlayerTo(0.0f, ahead);
    Step();

    EXPECT_FALSE(ball.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(Player().MeshScale(), 1.2f);
    ExpectVectorNear(PlayerMesh().Object().LocalPosition(), {0.0f, 0.6f, 0.0f});
    std::vector<std::string> happened;
    for (const nlohmann::json& event : Events()) {
        happened.push_back(event["event"].get<std::string>());
    }
    EXPECT_THAT(happened, ElementsAre("effect", "sound"));
    EXPECT_THAT(Sounds(), ElementsAre("player_scale_down"));
    const auto effect = Events("effect").at(0);
    EXPECT_EQ(effect["kind"], "scale_down");
    ExpectColorNear(Color(effect["color"]), DestroyerColor);
    ExpectVectorNear(Vector(effect["position"]), {0.65f, 0.65f, ahead});
}

TEST_F(PieceTest, StripRecoloursALingeringBallOnceBlendingOverAQuarterSecond) {
    ColorPlatformController& strip = Place(Pool().GetColorPlatformController(), {0.0f, 0.0f, ahead});
    strip.OnSetup(StripColor);
    const Engine::Color before = Player().BallColor();
    // The strip watches a thin box across the track, 0.1 deep either side; the player's ball has
    // a radius of 0.65.
    for (const float z : {ahead - 0.8f, ahead + 0.8f}) {
        MovePlayerTo(0.0f, z);
        Step();
    }
    EXPECT_THAT(Events(), IsEmpty());
    MovePlayerTo(4.0f, ahead - 0.7f);
    // The first blend step comes in the frame of the touch, a tenth of the way at 40 fps.
    for (int frame = 1; frame <= 9; ++frame) {
        SCOPED_TRACE(frame);
        Step();
        ExpectColorNear(Player().BallColor(),
                        Engine::Lerp(before, StripColor, 0.1f * static_cast<float>(frame)));
    }
    Step(30);
    EXPECT_EQ(Player().BallColor(), StripColor);
    EXPECT_THAT(Sounds(), ElementsAre("player_changed_color"));
    EXPECT_TRUE(strip.Object().ActiveSelf());
}

// --- filling a tile with balls ---

TEST_F(PieceTest, TileSpawnsABallHalfAUnitAboveEachSwitchedOnPointDepthFirst) {
    Engine::GameObject& tile = runtime.CreateObject("Tile");
    tile.SetPosition({1.0f, 0.0f, 60.0f});
    auto& platform = tile.AddComponent<PlatformController>("Hand_Made", PlatformDifficulty::LEVEL_2);
    const auto point = [](Engine::GameObject& parent, PointType type,
                          Engine::Vector3 at) -> Engine::GameObject& {
        Engine::GameObject& object = parent.CreateChild(ToString(type));
        object.SetLocalPosition(at);
        object.AddComponent<PointController>(type);
        return object;
    };
    using enum PointType;
    point(tile, Builder_Ball_Point, {0.0f, 0.0f, -4.0f});
    point(tile, Destroyer_Ball_Point, {2.0f, 0.0f, -2.0f});
    Engine::GameObject& row = tile.CreateChild("Row");
    row.SetLocalPosition({0.0f, 1.0f, 3.0f});
    point(row, Builder_Ball_Point, {-1.0f, 0.0f, 0.0f});
    point(row, Destroyer_Ball_Point, {1.0f, 0.0f, 0.0f});
    point(tile, Builder_Ball_Point, {0.0f, 0.0f, 6.0f});
    point(tile, Builder_Ball_Point, {3.0f, 0.0f, 0.0f}).SetActive(false);
    Engine::GameObject& hidden = tile.CreateChild("Hidden");
    point(hidden, Destroyer_Ball_Point, {-3.0f, 0.0f, 0.0f});
    hidden.SetActive(false);

    const MaterialParamsConfiguration materials{Material(Engine::Colors::Green), Material(DestroyerColor)};
    platform.OnSetup(materials);

    const auto expect = [&](const auto& balls, const std::vector<Engine::Vector3>& points,
                            const MaterialRef& material) {
        ASSERT_EQ(balls.size(), points.size());
        for (size_t i = 0; i < balls.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(balls[i]->Object().ActiveSelf());
            ExpectVectorNear(balls[i]->Object().Position(), points[i] + Engine::Vector3(0.0f, 0.5f, 0.0f));
            EXPECT_EQ(balls[i]->MeshRenderer()->GetMaterial(), material);
        }
    };
    expect(Pool().BuilderBalls(), {{1.0f, 0.0f, 56.0f}, {0.0f, 1.0f, 63.0f}, {1.0f, 0.0f, 66.0f}},
           materials.BuilderBallMaterial());
    expect(Pool().DestroyerBalls(), {{3.0f, 0.0f, 58.0f}, {2.0f, 1.0f, 63.0f}},
           materials.DestroyerBallMaterial());
}

// --- recycling behind the player ---

// A level of one difficulty and colour group, with the track step 10 and the first piece at
// z 5: strip 5, tiles 15, 25, 35, 45, then a strip at 55 (four tiles a colour).
class RecycleTest : public TrackFixture {
protected:
    void SetUp() override {
        LevelConfiguration level = TestedLevel(12, 4);
        level.listColorConfiguration = {ColorConfiguration({.builderBallColor = StripColor})};
        settings.listLevelConfiguration = {level};
        LoadIngame();
        Step();
        ASSERT_EQ(Pool().ColorPlatforms().size(), 1u);
        // Four laid, and the start reserved one per piece in play: the five laid and the next.
        ASSERT_EQ(Pool().Platforms().size(), 6u);
        ClearEvents();
    }

    // Puts the player that far past the piece along the track.
    void PutPlayerAhead(const Engine::GameObject& piece, float distance) {
        Player().Object().SetPosition({0.0f, 0.0f, piece.Position().z + distance});
    }
};

TEST_F(RecycleTest, PiecesThirtyBehindThePlayerLayTheNextPieceThenFreeThemselves) {
    struct Case {
        const char* kind;
        std::function<Engine::GameObject&()> piece;
        float nextZ;
    };
    const Case cases[] = {
        // The next piece is a strip too: it must not be the one making way for it.
        {"strip", [&]() -> Engine::GameObject& { return Pool().ColorPlatforms()[0]->Object(); }, 55.0f},
        {"tile", [&]() -> Engine::GameObject& { return Pool().Platforms()[0]->Object(); }, 65.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Engine::GameObject& piece = c.piece();
        const float z = piece.Position().z;
        PutPlayerAhead(piece, 29.0f);
        Step();
        EXPECT_TRUE(piece.ActiveSelf());
        EXPECT_THAT(Events("piece_placed"), IsEmpty());

        PutPlayerAhead(piece, 30.0f);
        Step();
        EXPECT_FALSE(piece.ActiveSelf());
        const auto placed = Events("piece_placed");
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0]["kind"], c.kind);
        EXPECT_FLOAT_EQ(placed[0]["z"].get<float>(), c.nextZ);
        EXPECT_EQ(piece.Position().z, z) << "the next piece is another one: this one was not free yet";
        ClearEvents();
    }
}

TEST_F(RecycleTest, BallsTenBehindThePlayerSwitchOff) {
    // The first tile, at z 15, has a builder ball at z 16 and a destroyer ball at z 14.
    struct Case {
        const char* kind;
        std::function<Engine::GameObject&()> ball;
    };
    const Case cases[] = {
        {"destroyer",
         [&]() -> Engine::GameObject& {
             return Pool().DestroyerBalls()[0]->Object();
         }},
        {"builder",
         [&]() -> Engine::GameObject& {
             return Pool().BuilderBalls()[0]->Object();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Engine::GameObject& ball = c.ball();
        ASSERT_TRUE(ball.ActiveSelf());
        PutPlayerAhead(ball, 9.0f);
        Step();
        EXPECT_TRUE(ball.ActiveSelf());
        PutPlayerAhead(ball, 10.0f);
        Step();
        EXPECT_FALSE(ball.ActiveSelf());
    }
}

// --- the pools over a whole level ---

using PoolReuseTest = TrackFixture;

TEST_F(PoolReuseTest, PoolsStopGrowingOnceTheTrackRollsAndEveryStripRecoloursOnEachPlacement) {
    LevelConfiguration level = TestedLevel(60, 3);
    level.listColorConfiguration = {ColorConfiguration({.builderBallColor = StripColor}),
                                    ColorConfiguration()};
    settings.listLevelConfiguration = {level};
    LoadIngame();
    Player().Object().AddComponent<ForwardMover>(30.0f);
    const auto poolSizes = [&] {
        return std::vector<size_t>{Pool().ColorPlatforms().size(), Pool().Platforms().size(),
                                   Pool().BuilderBalls().size(), Pool().DestroyerBalls().size()};
    };
    while (Player().Object().Position().z < 150.0f) { // warm-up: the first pieces have made way
        Step();
    }
    const std::vector<size_t> warm = poolSizes();
    while (!FinishPlatform().ActiveSelf() ||
           Player().Object().Position().z < FinishPlatform().Position().z + 30.0f) {
        Step();
        ASSERT_EQ(poolSizes(), warm) << "at z " << Player().Object().Position().z;
    }

    int strips = 0;
    int tiles = 0;
    for (const nlohmann::json& placed : Events("piece_placed")) {
        strips += placed["kind"] == "strip" ? 1 : 0;
        tiles += placed["kind"] == "tile" ? 1 : 0;
    }
    EXPECT_EQ(tiles, 60);
    EXPECT_EQ(strips, 20);
    // A reused strip recolours the ball again: its flag was cleared when it made way.
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "player_changed_color"), strips);
    for (const auto& strip : Pool().ColorPlatforms()) {
        EXPECT_FALSE(strip->Object().ActiveSelf());
    }
    for (const auto& tile : Pool().Platforms()) {
        EXPECT_FALSE(tile->Object().ActiveSelf());
    }
}

} // namespace
} // namespace Velmora::Testing
