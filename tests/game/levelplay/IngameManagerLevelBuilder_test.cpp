/*
 * Loads the ingame scene with hand-made settings and checks what the level builder makes of them:
 * the record chosen, the random draws and their order, the shuffled plan, the track piece by
 * piece, the finish distance and the ball materials. Settings and layout are filled first, then
 * LoadIngame runs, then Step, because the level starts on the first frame after loading. Results
 * are read from the manager, the pool and the recorded events. Most tests start from one pinned
 * record and change only the values they are about.
 */
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/PlayerPrefsKeys.h"
#include "tests/support/IngameFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A record serving every level the tests play, with every draw pinned (min == max), no tiles
// and one colour group; each test changes what it is about.
LevelConfiguration PinnedLevel() {
    return {
        .minLevel = 1,
        .maxLevel = 1000,
        .minPlayerMovementSpeed = 20,
        .maxPlayerMovementSpeed = 20,
        .minPlayerSteeringSpeed = 6,
        .maxPlayerSteeringSpeed = 6,
        .minWallAmount = 3,
        .maxWallAmount = 3,
        .listColorConfiguration = {ColorConfiguration()},
    };
}

// A range of tile counts for one difficulty. Equal bounds pin the count, so Tiles(4, 4, ...) gives
// exactly four.
PlatformConfiguration Tiles(int32_t minAmount, int32_t maxAmount, PlatformDifficulty difficulty) {
    return PlatformConfiguration(
        {.minPlatformAmount = minAmount, .maxPlatformAmount = maxAmount, .platformDifficulty = difficulty});
}

// The plan is shuffled, so tests of the counts add up entries by difficulty instead of looking at
// positions.
int32_t CountOf(const std::vector<PlatformParamsConfiguration>& plan, PlatformDifficulty difficulty) {
    return static_cast<int32_t>(
        std::count_if(plan.begin(), plan.end(), [&](const PlatformParamsConfiguration& p) {
            return p.PlatformDifficulty() == difficulty;
        }));
}

std::vector<PlatformDifficulty> Difficulties(const std::vector<PlatformParamsConfiguration>& plan) {
    std::vector<PlatformDifficulty> difficulties;
    for (const PlatformParamsConfiguration& entry : plan) {
        difficulties.push_back(entry.PlatformDifficulty());
    }
    return difficulties;
}

// Compares with the few units of rounding slack of EXPECT_FLOAT_EQ, because the expected positions
// are sums of floats.
void ExpectVectorEq(const Engine::Vector3& actual, const Engine::Vector3& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

void ExpectColorEq(const Engine::Color& actual, const Engine::Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// --- which record serves the level ---

struct LevelChoiceCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> ranges; // [minLevel, maxLevel) of each record
    // Empty leaves the saved level key unwritten, which plays level 1.
    std::optional<int32_t> storedLevel;
    // 0 means no testing level, so the stored one counts.
    int32_t testingLevel;
    int32_t expectedLevel;
    // An index into ranges, or empty when no record serves the level.
    std::optional<size_t> expectedRecord;
};

void PrintTo(const LevelChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelChoiceTest : public IngameFixture, public ::testing::WithParamInterface<LevelChoiceCase> {};

TEST_P(LevelChoiceTest, PlaysTheFirstRecordServingTheLevel) {
    const LevelChoiceCase& c = GetParam();
    settings.testingLevel = c.testingLevel;
    // Only this case's records may be in the list, as the first one that serves the level wins.
    settings.listLevelConfiguration.clear();
    for (size_t i = 0; i < c.ranges.size(); ++i) {
        LevelConfiguration record = PinnedLevel();
        record.minLevel = c.ranges[i].first;
        record.maxLevel = c.ranges[i].second;
        // The wall count tells which record the level was built from.
        record.minWallAmount = record.maxWallAmount = static_cast<int32_t>(i) + 1;
        settings.listLevelConfiguration.emplace_back(record);
    }
    if (c.storedLevel) {
        // Written before the load, so that the level start finds it.
        Prefs().SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, *c.storedLevel);
    }
    LoadIngame();
    Step();

    // This is the level after an out-of-range stored value has been adjusted: with the single
    // range {1, 5}, a stored 9 plays as 4. A stored 4 in the gap between {1, 3} and {5, 10} stays
    // 4 and finds no record.
    EXPECT_EQ(Manager().CurrentLevel(), c.expectedLevel);
    const LevelConfiguration* serving = Manager().CurrentLevelConfigs();
    // Without a record the build stops before it places or reports anything, so both event lists
    // must be empty.
    if (!c.expectedRecord) {
        EXPECT_EQ(serving, nullptr);
        EXPECT_THAT(Events("level_built"), IsEmpty());
        EXPECT_THAT(Events("piece_placed"), IsEmpty());
        return;
    }
    ASSERT_NE(serving, nullptr);
    EXPECT_EQ(serving->MinLevel(), c.ranges[*c.expectedRecord].first);
    EXPECT_EQ(serving->MaxLevel(), c.ranges[*c.expectedRecord].second);
    EXPECT_EQ(Manager().WallAmount(), static_cast<int32_t>(*c.expectedRecord) + 1);
    const auto built = Events("level_built");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]["level"], c.expectedLevel);
}

// The upper bound is exclusive: with {1, 10} and {10, 20}, level 10 goes to the second record, and
// {1, 1} serves no level at all. Where records overlap, list order decides: level 5 lies in both
// {1, 10} and {3, 8}, and the first is taken. A testing level other than 0 beats the stored one,
// as 7 does over 2.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelChoiceTest,
    ::testing::Values(LevelChoiceCase{"TestingLevelWinsOverTheStoredOne", {{1, 5}, {5, 10}}, 2, 7, 7, 1},
                      LevelChoiceCase{"StoredLevelFiveStartsTheSecondRange", {{1, 5}, {5, 10}}, 5, 0, 5, 1},
                      LevelChoiceCase{"StoredLevelFourEndsTheFirstRange", {{1, 5}, {5, 10}}, 4, 0, 4, 0},
                      LevelChoiceCase{"MaxLevelIsExclusive", {{1, 10}, {10, 20}}, 10, 0, 10, 1},
                      LevelChoiceCase{"EarlierOfOverlappingRecordsWins", {{1, 10}, {3, 8}}, 5, 0, 5, 0},
                      LevelChoiceCase{"RecordAtItsDefaultsServesNothing", {{1, 1}, {1, 10}}, 1, 0, 1, 1},
                      LevelChoiceCase{"NothingStoredPlaysLevelOne", {{2, 5}, {1, 3}}, std::nullopt, 0, 1, 1},
                      LevelChoiceCase{"NoRecordServesTheLevel", {{1, 3}, {5, 10}}, 4, 0, 4, std::nullopt},
                      // A hand-edited or damaged settings file: read as the nearest level served.
                      LevelChoiceCase{"StoredZeroPlaysLevelOne", {{1, 5}, {5, 10}}, 0, 0, 1, 0},
                      LevelChoiceCase{"StoredNegativePlaysLevelOne", {{1, 5}, {5, 10}}, -7, 0, 1, 0},
                      LevelChoiceCase{"StoredAboveEveryRecordPlaysTheHighest", {{1, 5}}, 9, 0, 4, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// --- draws from the global generator ---

using LevelBuilderTest = IngameFixture;

// Makes the expected draws by hand, then builds from the same seed and compares. The global
// generator is one shared sequence, so a draw added, dropped or moved in the builder shifts the
// values after it and fails here.
TEST_F(LevelBuilderTest, DrawsWallsThenSpeedsThenTileCountsFromTheGlobalGenerator) {
    LevelConfiguration level = PinnedLevel();
    level.minWallAmount = 2;
    level.maxWallAmount = 9;
    level.minPlayerMovementSpeed = 10;
    level.maxPlayerMovementSpeed = 40;
    level.minPlayerSteeringSpeed = 3;
    level.maxPlayerSteeringSpeed = 12;
    level.listPlatformConfiguration = {Tiles(1, 6, PlatformDifficulty::LEVEL_1),
                                       Tiles(2, 5, PlatformDifficulty::LEVEL_2),
                                       Tiles(4, 4, PlatformDifficulty::LEVEL_3)};
    settings.listLevelConfiguration = {level};
    settings.initialPlatformAmount = 1; // just the first strip: no tile template is picked

    for (const uint32_t seed : {1u, 7u, 12345u, 4000000000u}) {
        SCOPED_TRACE(seed);
        // First pass: the draws in the order the builder has to make them, each with the bounds of
        // its record field.
        Engine::Random::InitState(seed);
        const int32_t walls = Engine::Random::Range(2, 9);
        const int32_t movement = Engine::Random::Range(10, 40);
        const int32_t steering = Engine::Random::Range(3, 12);
        const int32_t level1 = Engine::Random::Range(1, 6);
        const int32_t level2 = Engine::Random::Range(2, 5);
        // Marks where the sequence should stand after the build. The LEVEL_3 range of 4 to 4 has
        // no draw above, since equal bounds must take nothing from the generator.
        const int32_t afterBuild = Engine::Random::Range(0, 1 << 30);

        // Back to the same seed, so the real build meets the sequence just noted down.
        Engine::Random::InitState(seed);
        // Each seed loads the scene again, and the check below wants exactly one level_built
        // event.
        ClearEvents();
        LoadIngame();
        Step();

        EXPECT_EQ(Manager().WallAmount(), walls);
        const PlayerParamsConfiguration* params = Manager().PlayerParams();
        ASSERT_NE(params, nullptr);
        // The speeds are drawn as whole numbers and stored as floats. Values this small convert
        // exactly, so plain equality holds.
        EXPECT_EQ(params->PlayerMovementSpeed(), static_cast<float>(movement));
        EXPECT_EQ(params->PlayerSteeringSpeed(), static_cast<float>(steering));
        // The same pointer: the player reads the manager's own parameters, not a copy.
        EXPECT_EQ(Player().PlayerParams(), params);
        const auto& plan = Manager().PlatformPlan();
        EXPECT_EQ(CountOf(plan, PlatformDifficulty::LEVEL_1), level1);
        EXPECT_EQ(CountOf(plan, PlatformDifficulty::LEVEL_2), level2);
        EXPECT_EQ(CountOf(plan, PlatformDifficulty::LEVEL_3), 4);
        EXPECT_EQ(plan.size(), static_cast<size_t>(level1 + level2 + 4));
        for (const PlatformParamsConfiguration& entry : plan) {
            ExpectColorEq(entry.BuilderBallColor(), Engine::Colors::Green);
            ExpectColorEq(entry.DestroyerBallColor(), Engine::Colors::Red);
        }
        // The shuffle has a generator of its own: the global one drew nothing more.
        EXPECT_EQ(Engine::Random::Range(0, 1 << 30), afterBuild);

        const auto built = Events("level_built");
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built[0]["walls"], walls);
        EXPECT_EQ(built[0]["movement_speed"], movement);
        EXPECT_EQ(built[0]["steering_speed"], steering);
    }
}

// Each range here has one possible result: 3 to 4 gives 3, 4 to 5 gives 4, 0 to 1 gives 0, and the
// equal bounds 7 to 7 give 7. Several seeds are tried because one alone could hit the lower bound
// by luck even if the upper one were included.
TEST_F(LevelBuilderTest, UpperBoundsAreExclusiveAndEqualBoundsGiveTheLowerOne) {
    LevelConfiguration level = PinnedLevel();
    level.minWallAmount = 3;
    level.maxWallAmount = 4;
    level.minPlayerMovementSpeed = 20;
    level.maxPlayerMovementSpeed = 20;
    level.minPlayerSteeringSpeed = 4;
    level.maxPlayerSteeringSpeed = 5;
    level.listPlatformConfiguration = {
        Tiles(2, 3, PlatformDifficulty::LEVEL_1), Tiles(0, 0, PlatformDifficulty::LEVEL_2),
        Tiles(0, 1, PlatformDifficulty::LEVEL_3), Tiles(7, 7, PlatformDifficulty::LEVEL_4)};
    settings.listLevelConfiguration = {level};

    for (const uint32_t seed : {1u, 2u, 3u, 99u, 2024u}) {
        SCOPED_TRACE(seed);
        Engine::Random::InitState(seed);
        LoadIngame();
        Step();

        EXPECT_EQ(Manager().WallAmount(), 3);
        EXPECT_EQ(Manager().PlayerParams()->PlayerMovementSpeed(), 20.0f);
        EXPECT_EQ(Manager().PlayerParams()->PlayerSteeringSpeed(), 4.0f);
        const auto& plan = Manager().PlatformPlan();
        EXPECT_EQ(CountOf(plan, PlatformDifficulty::LEVEL_1), 2);
        // Nothing is planned for a count of 0, whether it comes from equal bounds, 0 to 0, or from
        // the exclusive upper bound of 0 to 1.
        EXPECT_EQ(CountOf(plan, PlatformDifficulty::LEVEL_2), 0);
        EXPECT_EQ(CountOf(plan, PlatformDifficulty::LEVEL_3), 0);
        EXPECT_EQ(CountOf(plan, PlatformDifficulty::LEVEL_4), 7);
    }
}

// --- the plan shuffle ---

TEST_F(LevelBuilderTest, PlanIsTheWorkingListSortedByKeysFromTheTickSeededGenerator) {
    LevelConfiguration level = PinnedLevel();
    level.listPlatformConfiguration = {
        Tiles(3, 3, PlatformDifficulty::LEVEL_1), Tiles(3, 3, PlatformDifficulty::LEVEL_2),
        Tiles(3, 3, PlatformDifficulty::LEVEL_3), Tiles(3, 3, PlatformDifficulty::LEVEL_4)};
    settings.listLevelConfiguration = {level};
    settings.initialPlatformAmount = 1;
    // The plan before the shuffle: difficulties in the order of the configuration list, each
    // repeated by its count. Keys are handed out in this order, so it affects the result.
    const std::vector<PlatformDifficulty> working = {
        PlatformDifficulty::LEVEL_1, PlatformDifficulty::LEVEL_1, PlatformDifficulty::LEVEL_1,
        PlatformDifficulty::LEVEL_2, PlatformDifficulty::LEVEL_2, PlatformDifficulty::LEVEL_2,
        PlatformDifficulty::LEVEL_3, PlatformDifficulty::LEVEL_3, PlatformDifficulty::LEVEL_3,
        PlatformDifficulty::LEVEL_4, PlatformDifficulty::LEVEL_4, PlatformDifficulty::LEVEL_4};

    // The last tick count doesn't fit in 32 bits, so the builder and this test must also agree on
    // how a large count becomes a seed.
    for (const int64_t ticks : {int64_t{0}, int64_t{1234}, int64_t{98765432109}}) {
        SCOPED_TRACE(ticks);
        // Repeats the builder's shuffle: a generator seeded with the tick count gives one key per
        // entry, and the entries are then sorted by key.
        Engine::SeededRandom keys(ticks);
        std::vector<std::pair<int32_t, PlatformDifficulty>> keyed;
        for (const PlatformDifficulty difficulty : working) {
            keyed.emplace_back(keys.Next(), difficulty);
        }
        // Stable and by key alone, so entries with equal keys stay in working order and the
        // expected plan is fully determined.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<PlatformDifficulty> expected;
        std::vector<std::string> expectedNames;
        for (const auto& [key, difficulty] : keyed) {
            expected.push_back(difficulty);
            expectedNames.push_back(ToString(difficulty));
        }

        // Fixes the tick count before loading, because the shuffle takes its seed from it while
        // the level is built.
        runtime.GetClock().SetTickCountSource([ticks] { return ticks; });
        for (int load = 0; load < 2; ++load) { // the same tick count gives the same plan
            ClearEvents();
            LoadIngame();
            Step();
            EXPECT_THAT(Difficulties(Manager().PlatformPlan()), ElementsAreArray(expected));
            const auto built = Events("level_built");
            ASSERT_EQ(built.size(), 1u);
            EXPECT_EQ(built[0]["plan"].get<std::vector<std::string>>(), expectedNames);
        }
    }
}

// --- laying the track ---

// One call of CreateNextPlatform, as the pieces it lays: "S<g>" a strip of colour group g,
// "T<g>" a tile with group g's balls, "W" a wall, "F" the finish, "-" nothing. The first call
// is the one made at level start.
struct TrackCase {
    const char* name;
    int32_t tiles;         // N
    // After this many tiles a new strip is laid and the next colour group begins, provided tiles
    // remain.
    int32_t tilesPerColor; // P
    // Groups are used in turn, starting over after the last one.
    int32_t colorGroups;   // C
    int32_t walls;         // W
    std::vector<std::string> calls;
};

void PrintTo(const TrackCase& c, std::ostream* os) {
    *os << c.name;
}

// The red channel grows with the group, 0.1 for group 0 and 0.2 for group 1, so a piece with the
// wrong group's colour fails its check.
Engine::Color BuilderColorOf(int32_t group) {
    return {0.1f * static_cast<float>(group + 1), 0.5f, 0.9f, 1.0f};
}

// Here green grows with the group. Blue is 0.2 against the builder's 0.9, so the two kinds can't
// be mistaken for each other in any group.
Engine::Color DestroyerColorOf(int32_t group) {
    return {0.9f, 0.1f * static_cast<float>(group + 1), 0.2f, 1.0f};
}

// Walks the track as it is laid: each check looks at the next piece of its kind in the pool
// (nothing is recycled here, so every piece is a new one) and at the slot it should fill.
class TrackTest : public IngameFixture, public ::testing::WithParamInterface<TrackCase> {
protected:
    // The distance between slots, which SetUp also makes the length of the strip mesh.
    static constexpr float step = 10.0f;

    void SetUp() override {
        const TrackCase& c = GetParam();
        // Away from the origin in x and z, so a track laid without regard to the player's start
        // would be caught.
        layout.playerStart = {1.0f, 0.0f, 2.0f};
        layout.stripMeshSize = {10.0f, 0.4f, step};
        LevelConfiguration level = PinnedLevel();
        level.minWallAmount = level.maxWallAmount = c.walls;
        // For no tiles the platform list stays empty, which is a different input from a range of 0
        // to 0.
        if (c.tiles > 0) {
            level.listPlatformConfiguration = {Tiles(c.tiles, c.tiles, PlatformDifficulty::LEVEL_1)};
        }
        level.platformAmountToChangeColors = c.tilesPerColor;
        level.listColorConfiguration.clear();
        for (int32_t g = 0; g < c.colorGroups; ++g) {
            level.listColorConfiguration.emplace_back(ColorConfiguration{
                .builderBallColor = BuilderColorOf(g), .destroyerBallColor = DestroyerColorOf(g)});
        }
        settings.listLevelConfiguration = {level};
        settings.initialPlatformAmount = 1;
        // The first piece is centred half a step ahead of the start: z is 2 + 5 = 7, then 17, 27
        // and so on, with x staying at 1.
        slot = layout.playerStart + Engine::Vec3::Forward * 5.0f;
    }

    // The pieces one call's token names, e.g. "WWWF" -> "W", "W", "W", "F".
    static std::vector<std::string> Pieces(const std::string& call) {
        std::vector<std::string> pieces;
        // The token "-" gives an empty list, meaning the call must place nothing.
        for (size_t i = 0; call != "-" && i < call.size(); ++i) {
            const bool grouped = call[i] == 'S' || call[i] == 'T';
            pieces.push_back(call.substr(i, grouped ? 2 : 1));
            // Steps over the group digit just taken; the loop's own increment passes the letter.
            i += grouped ? 1 : 0;
        }
        return pieces;
    }

    void ExpectPiece(const std::string& piece, const nlohmann::json& placed) {
        // The group is a single digit, so a case can name groups 0 to 9. Walls and the finish
        // carry none, and their checks don't use it.
        const int32_t group = piece.size() > 1 ? piece[1] - '0' : 0;
        switch (piece[0]) {
        case 'S':
            return ExpectStrip(group, placed);
        case 'T':
            return ExpectTile(group, placed);
        case 'W':
            return ExpectWall(placed);
        default:
            return ExpectFinish(placed);
        }
    }

    void ExpectStrip(int32_t group, const nlohmann::json& placed) {
        EXPECT_EQ(placed["kind"], "strip");
        ASSERT_LT(strips, Pool().ColorPlatforms().size());
        // The pool keeps pieces in the order they were made, so the running count is the index of
        // the strip just laid. The assertion above keeps that index in range.
        const ColorPlatformController& strip = *Pool().ColorPlatforms()[strips++];
        ExpectFillsTheSlot(strip.Object(), placed);
        ExpectColorEq(strip.SpriteRenderer()->GetColor(), BuilderColorOf(group));
    }

    void ExpectTile(int32_t group, const nlohmann::json& placed) {
        EXPECT_EQ(placed["kind"], "tile");
        ASSERT_LT(tiles, Pool().Platforms().size());
        // Each tile spawns one ball of each kind, so the ball pools hold them in tile order.
        ASSERT_LT(tiles, Pool().BuilderBalls().size());
        ASSERT_LT(tiles, Pool().DestroyerBalls().size());
        const PlatformController& tile = *Pool().Platforms()[tiles];
        const BuilderBallController& builder = *Pool().BuilderBalls()[tiles];
        const DestroyerBallController& destroyer = *Pool().DestroyerBalls()[tiles];
        ++tiles;
        const std::vector<IngameBallPoint>& points = layout.tileGroups[0].tiles[0].points;
        // The checks below take point 0 for the builder ball and point 1 for the destroyer ball,
        // so the layout's order is confirmed first.
        ASSERT_EQ(points[0].pointType, PointType::Builder_Ball_Point);
        ASSERT_EQ(points[1].pointType, PointType::Destroyer_Ball_Point);
        EXPECT_TRUE(builder.Object().ActiveSelf());
        EXPECT_TRUE(destroyer.Object().ActiveSelf());
        // A ball's centre is expected half a unit above its point, and the point is relative to
        // the tile's slot.
        ExpectVectorEq(builder.Object().Position(), slot + points[0].localPosition + Engine::Vec3::Up * 0.5f);
        ExpectVectorEq(destroyer.Object().Position(),
                       slot + points[1].localPosition + Engine::Vec3::Up * 0.5f);
        // Materials are indexed by colour group, not by tile, so the tiles of one group share one
        // pair.
        const MaterialParamsConfiguration& materials = Manager().BallMaterials()[static_cast<size_t>(group)];
        // Compares the material objects themselves; an equal-looking copy would fail here although
        // the colour checks below would pass.
        EXPECT_EQ(builder.MeshRenderer()->GetMaterial(), materials.BuilderBallMaterial());
        EXPECT_EQ(destroyer.MeshRenderer()->GetMaterial(), materials.DestroyerBallMaterial());
        ExpectColorEq(builder.MeshRenderer()->GetMaterial()->GetMainColor(), BuilderColorOf(group));
        ExpectColorEq(destroyer.MeshRenderer()->GetMaterial()->GetMainColor(), DestroyerColorOf(group));
        // Comes last because it moves slot on, and the ball positions above are measured from this
        // tile's slot.
        ExpectFillsTheSlot(tile.Object(), placed);
    }

    void ExpectWall(const nlohmann::json& placed) {
        EXPECT_EQ(placed["kind"], "wall");
        ASSERT_LT(walls, Pool().Walls().size());
        const WallController& wall = *Pool().Walls()[walls];
        // Reads the count before it is raised, so it is 0 just for the first wall of the track.
        EXPECT_EQ(wall.FirstWallTrans()->ActiveSelf(), walls == 0) << "only the first wall keeps its trigger";
        ++walls;
        ExpectFillsTheSlot(wall.Object(), placed);
    }

    void ExpectFinish(const nlohmann::json& placed) {
        EXPECT_EQ(placed["kind"], "finish");
        // The slot is the centre of a piece that won't come, so half a step back is the far edge
        // of the last one. With a strip, three tiles and no walls the slot stands at z 47 and the
        // finish at 42. The slot isn't moved afterwards, since nothing follows the finish.
        const Engine::Vector3 halfAStepBack = slot - Engine::Vec3::Forward * (step * 0.5f);
        EXPECT_FLOAT_EQ(placed["z"].get<float>(), halfAStepBack.z);
        ExpectVectorEq(FinishPlatform().Position(), halfAStepBack);
        EXPECT_TRUE(FinishPlatform().ActiveSelf());
        EXPECT_TRUE(Confetti().ActiveSelf());
    }

    void ExpectFillsTheSlot(const Engine::GameObject& piece, const nlohmann::json& placed) {
        EXPECT_TRUE(piece.ActiveSelf());
        ExpectVectorEq(piece.Position(), slot);
        EXPECT_FLOAT_EQ(placed["z"].get<float>(), slot.z);
        // Advances the shared slot, so this must run exactly once per strip, tile or wall, after
        // any other check that reads the slot.
        slot += Engine::Vec3::Forward * step;
    }

    // The centre of the place the next piece should fill.
    Engine::Vector3 slot{0.0f};
    // The number of strips checked so far, and so the pool index of the next one. The tile and
    // wall counts work the same way.
    size_t strips = 0;
    size_t tiles = 0;
    size_t walls = 0;
};

TEST_P(TrackTest, LaysStripsTilesWallsAndTheFinishInTurn) {
    const TrackCase& c = GetParam();
    LoadIngame();
    // Drops whatever loading recorded, so the first batch of events holds only what the level
    // start lays.
    ClearEvents();
    for (size_t call = 0; call < c.calls.size(); ++call) {
        SCOPED_TRACE("call " + std::to_string(call) + ": " + c.calls[call]);
        // The level start makes the first call by itself; calling CreateNextPlatform here as well
        // would lay two entries of the list at once.
        if (call == 0) {
            Step(); // the level start's call
        } else {
            Manager().CreateNextPlatform();
        }
        const auto placed = Events("piece_placed");
        // Cleared after each call, so the next batch can't include pieces already checked.
        ClearEvents();
        const std::vector<std::string> pieces = Pieces(c.calls[call]);
        // Catches missing and extra pieces, and stops the loop below from reading past the events.
        ASSERT_EQ(placed.size(), pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            // A fatal failure inside a helper leaves only that helper. This ends the test as well,
            // because slot and the counts would be out of step for every later piece.
            ASSERT_NO_FATAL_FAILURE(ExpectPiece(pieces[i], placed[i]));
        }
        // The confetti must stay hidden until the finish is shown; the finish check expects both
        // to be active.
        if (!FinishPlatform().ActiveSelf()) {
            EXPECT_FALSE(Confetti().ActiveSelf());
        }
    }
    EXPECT_TRUE(FinishPlatform().ActiveSelf());
    // Nothing was made beyond what was laid.
    EXPECT_EQ(Pool().ColorPlatforms().size(), strips);
    EXPECT_EQ(Pool().Platforms().size(), tiles);
    EXPECT_EQ(Pool().Walls().size(), walls);
}

// Walls and finish all come in one call, once the tiles have run out. With 12 tiles at 5 per
// colour, strips come before tiles 1, 6 and 11, and the third goes back to group 0 because there
// are just two. With 10 tiles the last group is whole, so no third strip is laid. With a single
// group of 3 per colour, the strips before tiles 1, 4 and 7 all use group 0. The closing "-" calls
// show that nothing is laid after the finish.
INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackTest,
    ::testing::Values(
        TrackCase{"TwelveTilesFivePerColorTwoGroupsThreeWalls",
                  12,
                  5,
                  2,
                  3,
                  {"S0", "T0", "T0", "T0", "T0", "T0", "S1", "T1", "T1", "T1", "T1", "T1", "S0", "T0", "T0",
                   "WWWF", "-", "-"}},
        TrackCase{"NoStripAfterAWholeLastGroup",
                  10,
                  5,
                  2,
                  3,
                  {"S0", "T0", "T0", "T0", "T0", "T0", "S1", "T1", "T1", "T1", "T1", "T1", "WWWF", "-"}},
        TrackCase{"NoTilesOneStripThenTheEnd", 0, 5, 2, 3, {"S0", "WWWF", "-"}},
        TrackCase{
            "NoWallsFinishBehindTheSlotAfterTheLastTile", 3, 5, 2, 0, {"S0", "T0", "T0", "T0", "F", "-"}},
        TrackCase{"OneGroupServesEveryStrip",
                  7,
                  3,
                  1,
                  1,
                  {"S0", "T0", "T0", "T0", "S0", "T0", "T0", "T0", "S0", "T0", "WF", "-"}}),
    [](const auto& test) { return std::string(test.param.name); });

// --- the finish distance ---

TEST_F(LevelBuilderTest, FinishDistanceCountsStepsForTilesEveryFifthTileAndWalls) {
    // A strip mesh 5 long on a root stretched twice: the step is the world length, 10.
    layout.stripMeshSize = {10.0f, 0.4f, 5.0f};
    layout.stripScale = {1.0f, 1.0f, 2.0f};
    struct Case {
        int32_t tiles;
        int32_t walls;
        int32_t tilesPerColor;
        float finishZ;
    };
    // The distance is one step for the first strip, one per tile, one more per whole five tiles,
    // and one per wall. The rows with 12 tiles and 3 walls differ only in tiles per colour, and
    // all give 180: the extra steps go by fives whatever the colour setting is.
    const Case cases[] = {
        {12, 3, 5, 180.0f}, // 10 + 120 + 20 + 30
        {12, 3, 1, 180.0f},  {12, 3, 7, 180.0f},
        {12, 3, 12, 180.0f}, {4, 0, 2, 50.0f}, // no fifth tile: 10 + 40
        {5, 2, 5, 90.0f},                      // 10 + 50 + 10 + 20
        {0, 5, 5, 60.0f},                      // 10 + 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N " << c.tiles << ", W " << c.walls << ", P " << c.tilesPerColor);
        LevelConfiguration level = PinnedLevel();
        level.minWallAmount = level.maxWallAmount = c.walls;
        level.platformAmountToChangeColors = c.tilesPerColor;
        if (c.tiles > 0) {
            // Left out for zero tiles, so the last row also covers a record without any platform
            // configuration.
            level.listPlatformConfiguration = {Tiles(c.tiles, c.tiles, PlatformDifficulty::LEVEL_1)};
        }
        settings.listLevelConfiguration = {level};
        LoadIngame();
        // Mesh size times scale, so z is 5 * 2 = 10. The pool has to know it straight after
        // loading, before the level starts.
        ExpectVectorEq(Pool().GetPlatformSize(), {10.0f, 0.4f, 10.0f});
        Step(); // the level starts
        // Lets a further 0.15 seconds pass after the start before the manager and the HUD are
        // read.
        StepUntil(Now() + 0.15);

        EXPECT_FLOAT_EQ(Manager().FinishZ(), c.finishZ);
        // The HUD must have been given the same distance as the manager holds.
        EXPECT_FLOAT_EQ(Hud().FinishZPosition(), c.finishZ);
    }
}

// --- the ball materials ---

TEST_F(LevelBuilderTest, MakesFreshBallMaterialsPerColorGroupAndLeavesTheBasesAlone) {
    // A property the level record says nothing about, with a different value on each base, so
    // finding it on a new material shows which base that was copied from.
    settings.builderBallMaterial->SetColor("_RimColor", {0.3f, 0.3f, 0.3f, 1.0f});
    settings.destroyerBallMaterial->SetColor("_RimColor", {0.6f, 0.6f, 0.6f, 1.0f});
    LevelConfiguration level = PinnedLevel();
    level.backgroundTopColor = {0.1f, 0.2f, 0.3f, 1.0f};
    level.backgroundBottomColor = {0.7f, 0.6f, 0.5f, 1.0f};
    level.listColorConfiguration.clear();
    for (int32_t g = 0; g < 3; ++g) {
        level.listColorConfiguration.emplace_back(ColorConfiguration{
            .builderBallColor = BuilderColorOf(g), .destroyerBallColor = DestroyerColorOf(g)});
    }
    settings.listLevelConfiguration = {level};
    LoadIngame();
    Step();

    const auto& materials = Manager().BallMaterials();
    ASSERT_EQ(materials.size(), 3u);
    // Starts with the two bases, so using a base directly fails in the same way as sharing a
    // material between groups or between ball kinds.
    std::vector<const Engine::Material*> seen{settings.builderBallMaterial.get(),
                                              settings.destroyerBallMaterial.get()};
    for (size_t g = 0; g < materials.size(); ++g) {
        SCOPED_TRACE(g);
        const Engine::Material* builder = materials[g].BuilderBallMaterial().get();
        const Engine::Material* destroyer = materials[g].DestroyerBallMaterial().get();
        ASSERT_NE(builder, nullptr);
        ASSERT_NE(destroyer, nullptr);
        for (const Engine::Material* material : {builder, destroyer}) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), material), 0) << "a material is shared";
            seen.push_back(material);
        }
        ExpectColorEq(builder->GetMainColor(), BuilderColorOf(static_cast<int32_t>(g)));
        ExpectColorEq(destroyer->GetMainColor(), DestroyerColorOf(static_cast<int32_t>(g)));
        // Copies of the bases: everything else comes along.
        EXPECT_EQ(builder->Shader(), "Lit");
        EXPECT_EQ(destroyer->Shader(), "Metal");
        ExpectColorEq(builder->GetColor("_RimColor"), {0.3f, 0.3f, 0.3f, 1.0f});
        ExpectColorEq(destroyer->GetColor("_RimColor"), {0.6f, 0.6f, 0.6f, 1.0f});
    }
    // The bases must keep their own colours: they belong to the settings, which outlive a single
    // load, so tinting them in place would carry over to the next level.
    ExpectColorEq(settings.builderBallMaterial->GetMainColor(), Engine::Colors::Green);
    ExpectColorEq(settings.destroyerBallMaterial->GetMainColor(), Engine::Colors::Red);
    // The background is handled differently from the balls: the record's two colours are written
    // to the settings' own material, with no copy made.
    ExpectColorEq(settings.backgroundMaterial->GetColor("_TopColor"), level.backgroundTopColor);
    ExpectColorEq(settings.backgroundMaterial->GetColor("_BottomColor"), level.backgroundBottomColor);
}

} // namespace
} // namespace Velmora::Testing
