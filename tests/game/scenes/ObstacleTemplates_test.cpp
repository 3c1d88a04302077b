/*
 * Checks obstacles twice: built one at a time from hand-written settings, and as they come in the
 * tiles of the shipped content. The first part builds an obstacle into a template, instantiates
 * it, and probes the copy with ball-sized sphere queries at spots that must touch it and spots
 * that must not. It also checks that the controller kept its settings and points at parts of its
 * own copy. The second part compares the settings found on every shipped tile's controllers with
 * those its content data lists.
 */
#include "game/scenes/ObstacleTemplates.h"

#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "game/common/Layers.h"
#include "game/levelplay/SawObstacleController.h"
#include "game/levelplay/SpinnerObstacleController.h"
#include "game/levelplay/SwingerObstacleController.h"
#include "game/scenes/GameContent.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace Velmora {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// Where the obstacle stands on its tile.
constexpr Vector3 standing{1.0f, 0.0f, 3.0f};
// The player's ball as its obstacle query sees it, rolling on the track.
constexpr float ballRadius = 0.5f;

// Climbs the parent chain from the object itself, so an object counts as under itself. A null
// object gives false, which makes a part the controller never got fail the test. A part still
// belonging to the template climbs to the template's root and misses the tile.
bool IsUnder(const GameObject* object, const GameObject& ancestor) {
    for (const GameObject* at = object; at != nullptr; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

// The parts the controller moves, which must belong to the tile they were copied with.
std::vector<const GameObject*> PartsOf(const GameObject& tile) {
    // The first controller kind found decides, so this suits tiles with a single obstacle. With
    // none of the three the list is empty.
    if (const auto* saw = tile.GetComponentInChildren<SawObstacleController>()) {
        return {saw->SawObjectTrans(), saw->RedLineTrans()};
    }
    if (const auto* spinner = tile.GetComponentInChildren<SpinnerObstacleController>()) {
        return {spinner->SpinnerTrans()};
    }
    if (const auto* swinger = tile.GetComponentInChildren<SwingerObstacleController>()) {
        return {swinger->SwingerTrans()};
    }
    return {};
}

// Wraps whichever controller's settings in the common variant, so they compare equal only if both
// the kind and the values match. The tile must carry one of the three controllers, as the last
// lookup is dereferenced directly.
ObstacleSettings SettingsOf(const GameObject& tile) {
    if (const auto* saw = tile.GetComponentInChildren<SawObstacleController>()) {
        return saw->Settings();
    }
    if (const auto* spinner = tile.GetComponentInChildren<SpinnerObstacleController>()) {
        return spinner->Settings();
    }
    return tile.GetComponentInChildren<SwingerObstacleController>()->Settings();
}

struct BuildCase {
    const char* name;
    ObstacleSettings settings;
    std::vector<Vector3> hits;   // ball centres, relative to the obstacle, that touch it
    std::vector<Vector3> misses; // ball centres next to it, on its decorations, that do not
};
// GoogleTest finds this by its name and prints the case's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const BuildCase& c, std::ostream* os) {
    *os << c.name;
}

class ObstacleBuild : public Engine::Testing::PhysicsTest, public ::testing::WithParamInterface<BuildCase> {
protected:
    // Moves the relative centre to where the obstacle stands and returns the number of
    // obstacle-layer colliders within the ball's radius. For example {0, 0.5, 0} is queried at (1,
    // 0.5, 3). A centre 0.5 high with a radius of 0.5 is a ball resting on height 0.
    int Touching(const Vector3& ballCentre) {
        std::vector<Engine::Collider*> found;
        return Engine::Physics::OverlapSphere(standing + ballCentre, ballRadius,
                                              Layers::Mask(Layers::Obstacle), found);
    }

    // Filled by position: three meshes, then two materials. Entries of the same type could be
    // swapped without a compile error, so the order has to follow the fields of ObstacleLooks.
    const ObstacleLooks looks{
        std::make_shared<const Engine::Mesh>("Cube", Engine::Bounds{{}, Engine::Vec3::One}),
        std::make_shared<const Engine::Mesh>("Cylinder", Engine::Bounds{{}, Engine::Vec3::One}),
        std::make_shared<const Engine::Mesh>("SawBlade", Engine::Bounds{{}, Engine::Vec3::One}),
        std::make_shared<Engine::Material>(), std::make_shared<Engine::Material>()};
};

TEST_P(ObstacleBuild, PlacedTileHurtsTheBallOnlyOnItsMovingPartsAndOwnsThem) {
    const BuildCase& c = GetParam();
    Engine::Template tileTemplate("Tile");
    BuildObstacle(tileTemplate.Root(), ObstacleData{standing, c.settings}, looks);
    // No frame is stepped after this, so the hits and misses describe the obstacle as it stands
    // right after being placed. Stepping first would let the controllers move the parts away from
    // the listed spots.
    GameObject& tile = runtime.Instantiate(tileTemplate.Root());

    EXPECT_EQ(SettingsOf(tile), c.settings);
    for (const GameObject* part : PartsOf(tile)) {
        EXPECT_TRUE(IsUnder(part, tile));
    }
    for (const Vector3& at : c.hits) {
        // Exactly one, not at least one: a second obstacle collider reaching the same spot would
        // fail here.
        EXPECT_EQ(Touching(at), 1) << "ball at " << at.x << ", " << at.y << ", " << at.z;
    }
    for (const Vector3& at : c.misses) {
        EXPECT_EQ(Touching(at), 0) << "ball at " << at.x << ", " << at.y << ", " << at.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ObstacleBuild,
                         ::testing::Values(
                             // The blade stands at the middle of its red line; the line itself is harmless.
                             BuildCase{"Saw",
                                       SawObstacleSettings{4.0f, 9.0f, 150.0f, 4},
                                       {{0.0f, 0.5f, 0.0f}},
                                       {{3.0f, 0.5f, 0.0f}, {0.0f, 0.5f, 1.5f}, {0.0f, 0.5f, -1.5f}}},
                             // Two crossed arms, along x and along z, with room between them.
                             BuildCase{"Spinner",
                                       SpinnerObstacleSettings{30.0f, 90.0f},
                                       {{2.8f, 0.5f, 0.0f}, {0.0f, 0.5f, -2.8f}},
                                       {{2.5f, 0.5f, 2.5f}, {3.8f, 0.5f, 0.0f}}},
                             // The hammer hangs in the middle of the track; beside it the ball passes.
                             BuildCase{"Swinger",
                                       SwingerObstacleSettings{1.5f, 2.5f, 0.4f},
                                       {{0.0f, 0.5f, 0.0f}},
                                       {{2.0f, 0.5f, 0.0f}, {0.0f, 0.5f, 1.5f}, {4.5f, 0.5f, 0.0f}}}),
                         Engine::Testing::CaseName());

TEST(ObstacleContent, ShippedTilesCarryTheObstaclesTheirContentNames) {
    const std::unique_ptr<GameContent> content = GameContent::Load(VELMORA_CONTENT_DIR);
    const std::vector<TileTemplateGroupData>& groups = content->Levels().tileGroups;
    // Stops here on a mismatch, since the loop uses the same index g for both lists.
    ASSERT_EQ(content->TileGroups().size(), groups.size());
    std::size_t saws = 0;
    std::size_t spinners = 0;
    std::size_t swingers = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t t = 0; t < groups[g].templates.size(); ++t) {
            const GameObject& root = content->TileGroups()[g].templates[t]->Root();
            std::vector<SawObstacleController*> sawControllers;
            std::vector<SpinnerObstacleController*> spinnerControllers;
            std::vector<SwingerObstacleController*> swingerControllers;
            root.GetComponentsInChildren(sawControllers, true);
            root.GetComponentsInChildren(spinnerControllers, true);
            root.GetComponentsInChildren(swingerControllers, true);

            // Filled saws first, then spinners, then swingers. This must match the order of the
            // alternatives in ObstacleSettings, because the other list is sorted by variant index.
            std::vector<ObstacleSettings> built;
            for (const auto* saw : sawControllers) {
                built.emplace_back(saw->Settings());
            }
            for (const auto* spinner : spinnerControllers) {
                built.emplace_back(spinner->Settings());
            }
            for (const auto* swinger : swingerControllers) {
                built.emplace_back(swinger->Settings());
            }
            std::vector<ObstacleSettings> named;
            for (const ObstacleData& obstacle : groups[g].templates[t].obstacles) {
                named.push_back(obstacle.settings);
            }
            // Built grouped by kind, named in content order: compare as sets of values.
            auto byKind = [](const ObstacleSettings& a, const ObstacleSettings& b) {
                return a.index() < b.index();
            };
            // Only the kind is compared, and the stable sort keeps content order within a kind:
            // swinger, saw A, saw B becomes saw A, saw B, swinger. The equality below therefore
            // also catches a lost or doubled obstacle, and two saws built in swapped order.
            std::stable_sort(named.begin(), named.end(), byKind);
            EXPECT_EQ(built, named) << groups[g].templates[t].platformID;

            saws += sawControllers.size();
            spinners += spinnerControllers.size();
            swingers += swingerControllers.size();
        }
    }
    // Without these totals, content with no obstacles would pass, as two empty lists are equal for
    // every tile.
    EXPECT_GE(saws, 1u);
    EXPECT_GE(spinners, 1u);
    EXPECT_GE(swingers, 1u);
}

} // namespace
} // namespace Velmora
