/*
 * Checks which pieces the pool hands out, when it makes new ones and how many it makes in advance.
 * The tests load a scene that lays no track, ask the pool for pieces and compare addresses and
 * pool sizes: the same address means reuse, a larger size means a new object. A piece is free
 * while its object is switched off, so the tests take and release pieces with SetActive. Tile
 * templates are picked through the global random generator, which is why tile requests go through
 * a helper that seeds it first.
 */
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/levelplay/PointController.h"
#include "tests/support/IngameFixture.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

// Seeds after which the global generator's first draw in [0, 2) is 0, or 1.
constexpr uint32_t PicksFirstOfTwo = 1;
constexpr uint32_t PicksSecondOfTwo = 2;

// The first resize-by-constructor leaves default points, which the tests count as builder points,
// and the second appends destroyer points after them. Tile("A", 1, 2) therefore has three points:
// one builder, then two destroyers.
IngameTileSpec Tile(std::string id, size_t builders, size_t destroyers = 0) {
    std::vector<IngameBallPoint> points(builders);
    points.resize(builders + destroyers, {PointType::Destroyer_Ball_Point});
    return {std::move(id), std::move(points)};
}

// The tiles counted are usually still switched off, so the search passes true to include inactive
// objects.
size_t PointCount(const PlatformController& tile) {
    std::vector<PointController*> points;
    tile.Object().GetComponentsInChildren(points, true);
    return points.size();
}

// A pool in a scene whose level record list is empty, so the level lays nothing and every
// piece in the pool is one the test asked for.
class PoolManagerTest : public IngameFixture {
protected:
    // Only prepares the settings and layout. Loading is left to Load so that a test can still
    // change the layout in between, as the platform size test does.
    void SetUp() override {
        settings.listLevelConfiguration.clear();
        // LEVEL_1 has two templates; LEVEL_2 one whose id equals LEVEL_1's first, with destroyer
        // points; LEVEL_3 two that share an id (told apart by their point counts).
        layout.tileGroups = {{PlatformDifficulty::LEVEL_1, {Tile("A", 1), Tile("B", 2)}},
                             {PlatformDifficulty::LEVEL_2, {Tile("A", 1, 2)}},
                             {PlatformDifficulty::LEVEL_3, {Tile("Same", 1), Tile("Same", 2)}}};
    }

    // A failed ASSERT returns from this function only, not from the test that called it. Callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE so that they stop too.
    void Load() {
        LoadIngame();
        Step();
        ASSERT_TRUE(Pool().Platforms().empty());
        ASSERT_TRUE(Pool().Walls().empty());
        ASSERT_TRUE(Pool().ColorPlatforms().empty());
    }

    // Seeds right before the request, so that the pool's template pick is the first draw and no
    // earlier use of the generator can shift it. It throws on null because ASSERT macros need a
    // void function, and the exception still fails the test.
    PlatformController& GetTile(PlatformDifficulty difficulty, uint32_t seed) {
        Engine::Random::InitState(seed);
        PlatformController* tile = Pool().GetPlatformController(difficulty);
        if (tile == nullptr) {
            throw std::logic_error("no tile of " + ToString(difficulty));
        }
        return *tile;
    }
};

// Lets one loop run the same checks on pools with different element types: get asks for a piece,
// made tells how many the pool holds.
struct PieceKind {
    const char* name;
    std::function<Engine::GameObject&(PoolManager&)> get;
    std::function<size_t(const PoolManager&)> made;
};

TEST_F(PoolManagerTest, GivesTheFirstFreePieceOrMakesASwitchedOffOne) {
    ASSERT_NO_FATAL_FAILURE(Load());
    const PieceKind kinds[] = {
        {"wall", [](PoolManager& p) -> Engine::GameObject& { return p.GetWallController()->Object(); },
         [](const PoolManager& p) {
             return p.Walls().size();
         }},
        {"strip",
         [](PoolManager& p) -> Engine::GameObject& { return p.GetColorPlatformController()->Object(); },
         [](const PoolManager& p) {
             return p.ColorPlatforms().size();
         }},
        {"builder ball",
         [](PoolManager& p) -> Engine::GameObject& { return p.GetBuilderBallController()->Object(); },
         [](const PoolManager& p) {
             return p.BuilderBalls().size();
         }},
        {"destroyer ball",
         [](PoolManager& p) -> Engine::GameObject& { return p.GetDestroyerBallController()->Object(); },
         [](const PoolManager& p) {
             return p.DestroyerBalls().size();
         }},
    };
    for (const PieceKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Engine::GameObject& first = kind.get(Pool());
        EXPECT_EQ(kind.made(Pool()), 1u);
        EXPECT_FALSE(first.ActiveSelf());
        EXPECT_EQ(first.Parent(), nullptr);
        EXPECT_EQ(first.GetScene(), &runtime.Scenes().Active());
        EXPECT_EQ(first.Position(), Engine::Vec3::Zero);
        // The first piece was never switched on, so asking again must not use it up: handing out a
        // piece does not reserve it. Callers have to activate it before they ask for another.
        EXPECT_EQ(&kind.get(Pool()), &first) << "a free piece is handed out again";
        EXPECT_EQ(kind.made(Pool()), 1u);

        first.SetActive(true);
        Engine::GameObject& second = kind.get(Pool());
        EXPECT_NE(&second, &first);
        EXPECT_FALSE(second.ActiveSelf());
        EXPECT_EQ(kind.made(Pool()), 2u);

        first.SetActive(false); // both free now: the first in creation order wins
        EXPECT_EQ(&kind.get(Pool()), &first);
        EXPECT_EQ(kind.made(Pool()), 2u);
    }
}

TEST_F(PoolManagerTest, TileRequestMakesThePickedTemplateEvenWhenAnotherTemplatesTileIsFree) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // Confirms what the two seeds are assumed to draw. If the generator changes, the test stops
    // here and not at a puzzling template mismatch later.
    Engine::Random::InitState(PicksSecondOfTwo);
    ASSERT_EQ(Engine::Random::Range(0, 2), 1);
    Engine::Random::InitState(PicksFirstOfTwo);
    ASSERT_EQ(Engine::Random::Range(0, 2), 0);

    PlatformController& a = GetTile(PlatformDifficulty::LEVEL_1, PicksFirstOfTwo);
    EXPECT_EQ(a.PlatformID(), "A");
    EXPECT_FALSE(a.Object().ActiveSelf());

    PlatformController& b = GetTile(PlatformDifficulty::LEVEL_1, PicksSecondOfTwo);
    EXPECT_EQ(b.PlatformID(), "B");
    EXPECT_EQ(b.PlatformDifficulty(), PlatformDifficulty::LEVEL_1);
    EXPECT_EQ(PointCount(b), 2u);
    EXPECT_FALSE(b.Object().ActiveSelf());
    ASSERT_EQ(Pool().Platforms().size(), 2u);
    EXPECT_EQ(Pool().Platforms()[0].Get(), &a);
    EXPECT_FALSE(a.Object().ActiveSelf()) << "the free tile of A stays where it is";

    // Both tiles are free now, so the picked template alone decides which one comes back. Once b
    // is switched on, a free A tile must not stand in for it and a third tile is made.
    EXPECT_EQ(&GetTile(PlatformDifficulty::LEVEL_1, PicksFirstOfTwo), &a);
    EXPECT_EQ(&GetTile(PlatformDifficulty::LEVEL_1, PicksSecondOfTwo), &b);
    b.Object().SetActive(true);
    PlatformController& anotherB = GetTile(PlatformDifficulty::LEVEL_1, PicksSecondOfTwo);
    EXPECT_NE(&anotherB, &b);
    EXPECT_EQ(anotherB.PlatformID(), "B");
    EXPECT_FALSE(anotherB.Object().ActiveSelf());
    EXPECT_EQ(Pool().Platforms().size(), 3u);
}

TEST_F(PoolManagerTest, FreeTileOfAnotherDifficultyIsNeverReturnedEvenWithTheSameId) {
    ASSERT_NO_FATAL_FAILURE(Load());
    PlatformController& easy = GetTile(PlatformDifficulty::LEVEL_1, PicksFirstOfTwo);
    ASSERT_EQ(easy.PlatformID(), "A");

    // The easy tile is free and has the same id, so a search by id alone would return it. The
    // three points, one builder and two destroyers, show that the new tile came from the LEVEL_2
    // template.
    PlatformController& harder = GetTile(PlatformDifficulty::LEVEL_2, PicksFirstOfTwo);
    EXPECT_NE(&harder, &easy);
    EXPECT_EQ(harder.PlatformID(), "A");
    EXPECT_EQ(harder.PlatformDifficulty(), PlatformDifficulty::LEVEL_2);
    EXPECT_EQ(PointCount(harder), 3u);
    EXPECT_EQ(&GetTile(PlatformDifficulty::LEVEL_1, PicksFirstOfTwo), &easy);
    EXPECT_EQ(&GetTile(PlatformDifficulty::LEVEL_2, PicksFirstOfTwo), &harder);
    EXPECT_EQ(Pool().Platforms().size(), 2u);
}

TEST_F(PoolManagerTest, TemplatesSharingAnIdCountAsTheFirstOfThem) {
    ASSERT_NO_FATAL_FAILURE(Load());
    // The seed picks the second template, which has two points, but the lookup by its id ends at
    // the first, which has one. Picking the first template afterwards finds the same free tile, so
    // the pool stays at one.
    PlatformController& tile = GetTile(PlatformDifficulty::LEVEL_3, PicksSecondOfTwo);
    EXPECT_EQ(PointCount(tile), 1u) << "made from the first template with the picked id";
    EXPECT_EQ(&GetTile(PlatformDifficulty::LEVEL_3, PicksFirstOfTwo), &tile);
    EXPECT_EQ(Pool().Platforms().size(), 1u);
}

struct ReserveCase {
    const char* name;
    std::vector<PlatformDifficulty> plan;
    size_t piecesInPlay;
    size_t easyA, easyB, harderA, same; // tiles made of each template
    size_t builders, destroyers;
};

TEST_F(PoolManagerTest, ReserveMakesTheTilesAndBallsThePlanCanHaveInPlayAtOnce) {
    using enum PlatformDifficulty;
    // The tile count of a template is the smaller of its difficulty's occurrences in the plan and
    // the pieces in play. In the second case LEVEL_1 occurs twice with four pieces in play, so A
    // and B get two tiles each, since either could be picked both times.
    const ReserveCase cases[] = {
        {"every template of a difficulty, up to the pieces in play",
         {LEVEL_1, LEVEL_1, LEVEL_1, LEVEL_1},
         3,
         3,
         3,
         0,
         0,
         3 * 2,
         0},
        {"no more tiles of a difficulty than the plan has",
         {LEVEL_1, LEVEL_2, LEVEL_1},
         4,
         2,
         2,
         1,
         0,
         3 * 2,
         3 * 2},
        {"templates sharing an id, once, from the first of them",
         {LEVEL_3, LEVEL_3, LEVEL_3},
         2,
         0,
         0,
         0,
         2,
         2 * 1,
         0},
        {"an empty plan, nothing", {}, 5, 0, 0, 0, 0, 0, 0},
    };
    ASSERT_NO_FATAL_FAILURE(Load());
    // Matches difficulty as well as id, because LEVEL_1 and LEVEL_2 both have a template called A.
    const auto made = [&](PlatformDifficulty difficulty, const std::string& id) {
        return static_cast<size_t>(
            std::count_if(Pool().Platforms().begin(), Pool().Platforms().end(), [&](const auto& tile) {
                return tile->PlatformDifficulty() == difficulty && tile->PlatformID() == id;
            }));
    };
    for (const ReserveCase& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.Scenes().LoadScene("Ingame"); // a fresh, empty pool
        Step();
        std::vector<PlatformParamsConfiguration> plan(c.plan.size());
        for (size_t i = 0; i < plan.size(); ++i) {
            plan[i].platformDifficulty = c.plan[i];
        }
        for (int call = 0; call < 2; ++call) { // a second call finds everything made
            Pool().Reserve(plan, c.piecesInPlay);
            EXPECT_EQ(made(LEVEL_1, "A"), c.easyA);
            EXPECT_EQ(made(LEVEL_1, "B"), c.easyB);
            EXPECT_EQ(made(LEVEL_2, "A"), c.harderA);
            EXPECT_EQ(made(LEVEL_3, "Same"), c.same);
            // Balls are expected for the worst mix: tiles in play at once, times the most points
            // of that kind on one planned template. In the second case three tiles fit; B has two
            // builder points and the LEVEL_2 tile two destroyer points, giving six of each.
            EXPECT_EQ(Pool().BuilderBalls().size(), c.builders);
            EXPECT_EQ(Pool().DestroyerBalls().size(), c.destroyers);
        }
        for (const auto& tile : Pool().Platforms()) {
            EXPECT_FALSE(tile->Object().ActiveSelf());
            if (tile->PlatformID() == "Same") {
                EXPECT_EQ(PointCount(*tile), 1u) << "a shared id is made from its first template";
            }
        }
    }
}

TEST_F(PoolManagerTest, PlatformSizeIsTheStripTemplatesRenderBoundsSize) {
    // Mesh size and scale differ per axis, so the expected size is their product: 8 by 1, 0.5 by 2
    // and 5 by 3 give 8, 1 and 15. Both must be set before Load, which builds the scene from the
    // layout.
    layout.stripMeshSize = {8.0f, 0.5f, 5.0f};
    layout.stripScale = {1.0f, 2.0f, 3.0f};
    ASSERT_NO_FATAL_FAILURE(Load());
    const Engine::Vector3 size = Pool().GetPlatformSize();
    EXPECT_FLOAT_EQ(size.x, 8.0f);
    EXPECT_FLOAT_EQ(size.y, 1.0f);
    EXPECT_FLOAT_EQ(size.z, 15.0f);
}

} // namespace
} // namespace Velmora::Testing
