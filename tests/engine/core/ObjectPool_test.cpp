/*
 * Tests a pool that hands out copies of a template component and takes them back without being
 * told: an instance counts as free when the pool's rule, a function of its object, says so. Take
 * returns the first free instance in creation order that fits, or else makes a switched-off copy;
 * until the caller switches it on, the next Take may return the same one. Under the fixture's
 * rule, switching an instance off is therefore how a test gives it back.
 */
#include "engine/core/ObjectPool.h"
#include "engine/core/Template.h"
#include "tests/support/EngineTest.h"

#include <array>
#include <cstddef>
#include <string>

namespace Engine::Testing {
namespace {

// The pooled component: `kind` tells apart copies of different templates.
struct Piece : Behaviour<Piece> {
    int kind = 0;
};

class ObjectPoolTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Piece& piece = round.Root().AddComponent<Piece>();
        piece.kind = 1;
        original = &piece;
        Piece& other = square.Root().AddComponent<Piece>();
        other.kind = 2;
        otherOriginal = &other;
    }

    // A copy of the round template, made or reused, switched on as a caller would.
    Piece& TakeInUse() {
        // Take alone does not claim the instance; without SetActive it would still be free and
        // could come back from the next Take.
        Piece* piece = pool.Take(runtime, original, Vec3::Zero);
        piece->Object().SetActive(true);
        return *piece;
    }

    // The two original pointers point into these templates' root objects, so the templates must
    // outlive every Take and Make that uses them.
    Template round{"Round"};
    Template square{"Square"};
    const Piece* original = nullptr;
    const Piece* otherOriginal = nullptr;
    ObjectPool<Piece> pool{SwitchedOffInHierarchy};
};

TEST_F(ObjectPoolTest, MakesASwitchedOffCopyAtThePositionWhenNoneIsFree) {
    Piece* piece = pool.Take(runtime, original, {1.0f, 2.0f, 3.0f});
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(piece, original);
    EXPECT_EQ(piece->kind, 1);
    EXPECT_FALSE(piece->Object().ActiveSelf());
    EXPECT_EQ(piece->Object().GetScene(), &runtime.Scenes().Active());
    EXPECT_EQ(piece->Object().Position(), (Vector3{1.0f, 2.0f, 3.0f}));
    ASSERT_EQ(pool.Instances().size(), 1u);
    EXPECT_EQ(pool.Instances()[0].Get(), piece);
}

TEST_F(ObjectPoolTest, HandsOutTheFirstFreeInstanceInCreationOrder) {
    Piece& first = TakeInUse();
    Piece& second = TakeInUse();
    Piece& third = TakeInUse();
    ASSERT_EQ(pool.Instances().size(), 3u);

    // third is freed before second, yet second is handed out: the order of release does not count.
    third.Object().SetActive(false);
    second.Object().SetActive(false);
    EXPECT_EQ(pool.Take(runtime, original, Vec3::Zero), &second) << "the earlier of two free ones";
    // second was taken but not switched on, so it is free too; first still wins as the older one.
    first.Object().SetActive(false);
    EXPECT_EQ(pool.Take(runtime, original, Vec3::Zero), &first);
    EXPECT_EQ(pool.Instances().size(), 3u) << "nothing made while one is free";
    EXPECT_FALSE(first.Object().ActiveSelf()) << "the caller switches it on";
}

TEST_F(ObjectPoolTest, MakesOnlyWhenEveryInstanceIsBusy) {
    Piece& first = TakeInUse();
    Piece* second = pool.Take(runtime, original, Vec3::Zero);
    EXPECT_NE(second, &first);
    EXPECT_EQ(pool.Instances().size(), 2u);
    EXPECT_EQ(pool.Take(runtime, original, Vec3::Zero), second) << "still free: handed out again";
    EXPECT_EQ(pool.Instances().size(), 2u);
}

TEST_F(ObjectPoolTest, SkipsFreeInstancesTheRequestDoesNotFit) {
    Piece* round1 = pool.Take(runtime, original, Vec3::Zero);
    // The predicate narrows the free instances: round1 has kind 1 and is passed over, so a copy of
    // otherOriginal is made.
    Piece* square1 =
        pool.Take(runtime, otherOriginal, Vec3::Zero, [](const Piece& p) { return p.kind == 2; });
    ASSERT_NE(square1, round1) << "the free round copy does not fit a square request";
    EXPECT_EQ(square1->kind, 2);
    const auto isRound = [](const Piece& p) {
        return p.kind == 1;
    };
    EXPECT_EQ(pool.Take(runtime, original, Vec3::Zero, isRound), round1);
    EXPECT_EQ(pool.Instances().size(), 2u);
}

TEST_F(ObjectPoolTest, WithoutAnOriginalAndNothingFreeGivesNullAndMakesNothing) {
    // The original is needed only to make a copy; without one, an empty pool has nothing to give.
    EXPECT_EQ(pool.Take(runtime, nullptr, Vec3::Zero), nullptr);
    EXPECT_TRUE(pool.Instances().empty());
    Piece* made = pool.Take(runtime, original, Vec3::Zero);
    EXPECT_EQ(pool.Take(runtime, nullptr, Vec3::Zero), made) << "a free instance needs no original";
}

TEST_F(ObjectPoolTest, CountsWhatWasMadeReusedAndIsInUse) {
    Piece& first = TakeInUse();
    TakeInUse();
    Piece* third = pool.Make(runtime, *original, Vec3::Zero); // made ahead, not in use
    PoolCounts counts = pool.Counts();
    EXPECT_EQ(counts.made, 3u);
    EXPECT_EQ(counts.reused, 0u);
    EXPECT_EQ(counts.inUse, 2u);

    first.Object().SetActive(false);
    // first was switched off and is reused, then third, made ahead, is the one left free: two
    // reuses, still three made, all three now in use.
    EXPECT_EQ(&TakeInUse(), &first);
    EXPECT_EQ(&TakeInUse(), third);
    counts = pool.Counts();
    EXPECT_EQ(counts.made, 3u);
    EXPECT_EQ(counts.reused, 2u);
    EXPECT_EQ(counts.inUse, 3u);
}

TEST_F(ObjectPoolTest, ADestroyedInstanceIsNeitherInUseNorHandedOut) {
    Piece& gone = TakeInUse();
    runtime.DestroyImmediate(gone.Object());
    const PoolCounts counts = pool.Counts();
    EXPECT_EQ(counts.made, 1u);
    EXPECT_EQ(counts.inUse, 0u);
    Piece* next = pool.Take(runtime, original, Vec3::Zero);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool.Instances().size(), 2u) << "a new copy, not the destroyed one";
    // The slot stays in the list with an empty handle, so whoever walks Instances() has to expect
    // null.
    EXPECT_EQ(pool.Instances()[0].Get(), nullptr);
}

// What counts as free is the pool's rule: an instance switched on under a switched-off parent,
// or marked by its layer.
bool OnFreeLayer(const GameObject& object) {
    return object.Layer() == 7;
}

struct FreeRuleCase {
    const char* name;
    PoolFreeRule rule;
    bool parentActive;
    bool selfActive;
    int layer;
    bool free;
};

class ObjectPoolFreeRuleTest : public ObjectPoolTest, public ::testing::WithParamInterface<FreeRuleCase> {};

TEST_P(ObjectPoolFreeRuleTest, DecidesWhetherAnInstanceIsHandedOutAgain) {
    const FreeRuleCase& c = GetParam();
    ObjectPool<Piece> rulePool{c.rule};
    GameObject& parent = runtime.CreateObject("Parent");
    Piece* piece = rulePool.Take(runtime, original, Vec3::Zero);
    piece->Object().SetParent(&parent);
    piece->Object().SetActive(c.selfActive);
    piece->Object().SetLayer(c.layer);
    parent.SetActive(c.parentActive);

    // Whatever is not free counts as in use: a free piece gives 0 in use and is returned again
    // with 1 made; otherwise 1 is in use and a second is made.
    EXPECT_EQ(rulePool.Counts().inUse, c.free ? 0u : 1u);
    Piece* next = rulePool.Take(runtime, original, Vec3::Zero);
    EXPECT_EQ(next == piece, c.free);
    EXPECT_EQ(rulePool.Counts().made, c.free ? 1u : 2u);
}

// HierarchyOffParent and ItselfOnUnderOffParent share one state, an instance on under a parent
// that is off, and differ by rule: the first calls it free, the second does not. The layer cases
// ignore the switches: on layer 7 an instance that is on is free, on layer 0 one that is off is
// not.
INSTANTIATE_TEST_SUITE_P(
    Rules, ObjectPoolFreeRuleTest,
    ::testing::Values(FreeRuleCase{"HierarchyOffSelf", SwitchedOffInHierarchy, true, false, 0, true},
                      FreeRuleCase{"HierarchyOffParent", SwitchedOffInHierarchy, false, true, 0, true},
                      FreeRuleCase{"HierarchyOn", SwitchedOffInHierarchy, true, true, 0, false},
                      FreeRuleCase{"ItselfOffSelf", SwitchedOffItself, true, false, 0, true},
                      FreeRuleCase{"ItselfOnUnderOffParent", SwitchedOffItself, false, true, 0, false},
                      FreeRuleCase{"ItselfOn", SwitchedOffItself, true, true, 0, false},
                      FreeRuleCase{"LayerMarked", OnFreeLayer, true, true, 7, true},
                      FreeRuleCase{"LayerUnmarkedAndOff", OnFreeLayer, true, false, 0, false}),
    CaseName{});

} // namespace
} // namespace Engine::Testing
