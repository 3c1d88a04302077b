/*
 * Loads the shipped look.json and checks the materials and effects that come out, then loads
 * copies of it with one thing broken and checks the refusal. Each broken copy is described by a
 * BadLook record: WriteEditedCopy applies the change in a temporary folder, and LoadLookContent
 * must throw a ContentError whose message contains the given text. The shipped file itself is
 * never written to.
 */
#include "game/scenes/LookContent.h"

#include "engine/content/ContentError.h"
#include "tests/support/EditedContent.h"
#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

const std::filesystem::path shipped = std::filesystem::path(VELMORA_CONTENT_DIR) / "look.json";

TEST(LookContentTest, ShippedLookGivesEveryMaterialAndEffect) {
    const LookContent look = LoadLookContent(shipped);
    const LookContent::Materials& m = look.materials;
    // The assertion ends the test at the first missing material, so track and shadow can be
    // dereferenced below.
    for (const auto& material : {m.track, m.builderBall, m.destroyerBall, m.brick, m.brickShade, m.finish,
                                 m.player, m.obstacle, m.redLine, m.effectShell, m.shadow}) {
        ASSERT_NE(material, nullptr);
    }
    EXPECT_EQ(m.track->Shader(), "Track");
    // An alpha below 1 keeps the shadow see-through; at 1 it would be a solid patch.
    EXPECT_LT(m.shadow->GetMainColor().a, 1.0f);
    const LookContent::Effects& e = look.effects;
    for (const auto* effect :
         {&e.shrinkBurst, &e.shrinkDebris, &e.explosion, &e.explosionDebris, &e.confetti}) {
        EXPECT_GT(effect->count, 0);
    }
    EXPECT_GT(e.explosionDebris.trailTime, 0.0f);
    EXPECT_FALSE(e.confetti.palette.empty());
}

struct BadLook {
    const char* name;
    const char* pointer;  // where in the shipped file to change it
    // A null means removal, so a case cannot use this to put a JSON null into the file.
    nlohmann::json value; // null: the array element at pointer is taken out
    // Matched anywhere in the error's text, so a case may pin just the record, as
    // UnknownEffectField does with effects[0].
    const char* message;
};

// Each case breaks one thing of the shipped file; the message names the record and the field.
class LookContentRefusal : public ::testing::TestWithParam<BadLook> {};

TEST_P(LookContentRefusal, NamesTheRecordAndTheField) {
    const BadLook& c = GetParam();
    const IngameTempDir folder;
    // The copy lies inside folder, so folder has to stay in scope until the load has been tried.
    const std::filesystem::path file = WriteEditedCopy(shipped, c.pointer, c.value, folder.Path());
    EXPECT_THAT([&] { LoadLookContent(file); }, ThrowsMessage<Engine::ContentError>(HasSubstr(c.message)));
}

// The pointers go by position, so reordering look.json means updating them: MaterialTwice needs
// "track" in a record before index 1, and MaterialLeftOut needs "effectShell" at index 9. The
// bound cases go one past the limit, 2001 for 2000 and 101 for 100. The 101 palette colours are
// valid ones, so their number alone is wrong; the 101 materials are empty objects, so the length
// must be checked before any record is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookContentRefusal,
    ::testing::Values(
        BadLook{"UnknownShader", "/materials/0/shader", "Glossy",
                "materials[0].shader: unknown shader \"Glossy\"; expected one of Lit, Unlit"},
        BadLook{"BackgroundShader", "/materials/0/shader", "Gradient",
                "materials[0].shader: Gradient is the background's own shader"},
        BadLook{"UnknownMesh", "/effects/4/mesh", "Confetto",
                "effects[4].mesh: unknown mesh \"Confetto\"; expected one of Cube, Sphere, SmoothSphere, "
                "SpikySphere, Cylinder, SawBlade, BevelSlab, Disc, Quad"},
        BadLook{"UnknownMaterial", "/materials/1/name", "ball", "materials[1].name: unknown name \"ball\""},
        BadLook{"MaterialTwice", "/materials/1/name", "track", "materials[1].name: \"track\" is given twice"},
        BadLook{"MaterialLeftOut", "/materials/9", nullptr, "materials: \"effectShell\" is missing"},
        BadLook{"EffectLeftOut", "/effects", nlohmann::json::array(), "effects: \"shrinkBurst\" is missing"},
        BadLook{"UnknownEffectField", "/effects/0/colour", nlohmann::json::array({1, 0, 0}), "effects[0]"},
        BadLook{"SpeedBackwards", "/effects/1/speed", nlohmann::json::array({5, 2}),
                "effects[1].speed: expected [least, most]"},
        BadLook{"SpreadAboveOne", "/effects/2/spread", 1.5, "effects[2].spread"},
        BadLook{"NoLifetime", "/effects/3/lifetime", 0, "effects[3].lifetime"},
        BadLook{"BadPaletteColour", "/effects/4/palette/1", nlohmann::json::array({2, 0, 0}),
                "effects[4].palette[1][0]: expected a number from 0 to 1"},
        BadLook{"NegativeCount", "/effects/0/count", -1, "effects[0].count: must not be negative, got -1"},
        BadLook{"CountAboveTheBound", "/effects/0/count", 2001,
                "effects[0].count: 2001 is above the bound of 2000 particles per burst"},
        BadLook{"PaletteAboveTheBound", "/effects/4/palette",
                nlohmann::json(std::vector<nlohmann::json>(101, nlohmann::json::array({1, 1, 1}))),
                "effects[4].palette: 101 entries are above the bound of 100 palette colours"},
        BadLook{"MaterialsAboveTheBound", "/materials",
                nlohmann::json(std::vector<nlohmann::json>(101, nlohmann::json::object())),
                "materials: 101 entries are above the bound of 100 records in a look list"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace Velmora::Testing
