/*
 * Loads the look file into a LookContent: one list of named materials and one of named effects.
 * Two constant tables tie each name in the file to a member of the struct, and ReadNamedRecords
 * walks a list against its table, so both lists follow the same rules: no unknown name, none
 * twice, none left out. ReadMaterial and ReadEffect then turn one record into a value, which a
 * small lambda stores through the table entry's member pointer.
 */
#include "game/scenes/LookContent.h"

#include "engine/content/JsonFile.h"
#include "engine/render/MeshNames.h"
#include "engine/render/ShaderNames.h"

#include <set>
#include <span>
#include <string>
#include <vector>

namespace Velmora {
namespace {

// A field of the look by its name in the file.
template <class Slot>
struct Named {
    const char* name;
    // A pointer to member: it says which field is meant, not in which object, so the tables can be
    // constants and serve whichever LookContent is being filled.
    Slot slot;
};
using NamedMaterial = Named<std::shared_ptr<Engine::Material> LookContent::Materials::*>;
using NamedEffect = Named<Engine::ParticleSettings LookContent::Effects::*>;

// The table is both the list of accepted names and the list of required ones. A material added to
// the struct needs a row here, or its pointer stays null after a load that reports no error.
constexpr NamedMaterial materialNames[] = {
    {"track", &LookContent::Materials::track},
    {"builderBall", &LookContent::Materials::builderBall},
    {"destroyerBall", &LookContent::Materials::destroyerBall},
    {"brick", &LookContent::Materials::brick},
    {"brickShade", &LookContent::Materials::brickShade},
    {"finish", &LookContent::Materials::finish},
    {"player", &LookContent::Materials::player},
    {"obstacle", &LookContent::Materials::obstacle},
    {"redLine", &LookContent::Materials::redLine},
    {"effectShell", &LookContent::Materials::effectShell},
    {"shadow", &LookContent::Materials::shadow},
};

// As with the materials, an effect without a row here would quietly keep its default settings.
constexpr NamedEffect effectNames[] = {
    {"shrinkBurst", &LookContent::Effects::shrinkBurst},
    {"shrinkDebris", &LookContent::Effects::shrinkDebris},
    {"explosion", &LookContent::Effects::explosion},
    {"explosionDebris", &LookContent::Effects::explosionDebris},
    {"confetti", &LookContent::Effects::confetti},
};

// Here Named is the type of a table entry and hides the struct template of that name. The result
// refers into the table behind the span, not to a copy, so it lasts as long as the table does.
template <class Named>
const Named& FindName(Engine::JsonRecord& record, const std::string& name, std::span<const Named> names) {
    for (const Named& entry : names) {
        if (name == entry.name) {
            return entry;
        }
    }
    std::vector<std::string> allowed;
    for (const Named& entry : names) {
        allowed.emplace_back(entry.name);
    }
    // This call has to throw: nothing is returned after it.
    record.FailNotOneOf("name", "name", name, allowed);
}

// Reads the records' names, refusing a name given twice; then refuses a name left out.
template <class Named, class Reader>
void ReadNamedRecords(Engine::JsonRecord& root, std::string_view field, std::span<const Named> names,
                      Reader readOne) {
    std::set<std::string> seen;
    for (Engine::JsonRecord& record : root.ReadRecords(field, LookListBound)) {
        std::string name;
        record.Read("name", name);
        // Looked up before the name is noted, so seen holds only names from the table.
        const Named& entry = FindName(record, name, names);
        // The insert reports false when the name is already there, so a second "track" record
        // fails before its value could replace the first.
        if (!seen.insert(name).second) {
            record.Fail("name", "\"" + name + "\" is given twice");
        }
        // The reader must read the fields of its kind of record before the check for unknown ones
        // that follows.
        readOne(record, entry);
        record.RefuseUnknownFields();
    }
    // Walks the table rather than the file, so the first missing name in table order is reported.
    // It goes on the root, since a missing entry has no record of its own.
    for (const Named& entry : names) {
        if (!seen.contains(entry.name)) {
            root.Fail(field, "\"" + std::string(entry.name) + "\" is missing");
        }
    }
}

// Makes a new Material on each call, so two slots never share one even when their records are
// alike. Lit and white are the starting values.
std::shared_ptr<Engine::Material> ReadMaterial(Engine::JsonRecord& record) {
    std::string shader = "Lit";
    Engine::Color color = Engine::Colors::White;
    record.Read("shader", shader);
    if (!Engine::IsKnownShader(shader)) {
        record.FailNotOneOf("shader", "shader", shader,
                            std::vector<std::string>(Engine::ShaderNames.begin(), Engine::ShaderNames.end()));
    }
    // The renderer takes the first gradient it meets for the background.
    if (shader == Engine::Shaders::Gradient) {
        record.Fail("shader", "Gradient is the background's own shader; a piece cannot be drawn with it");
    }
    record.Read("color", color);
    return std::make_shared<Engine::Material>(shader, color);
}

// Starts from the defaults of ParticleSettings and checks each ranged field right after reading
// it, so the error names the first bad one in this order. Gravity and spin are taken as given.
Engine::ParticleSettings ReadEffect(Engine::JsonRecord& record) {
    Engine::ParticleSettings effect;
    record.Read("count", effect.count);
    if (effect.count < 0) {
        record.Fail("count", "must not be negative, got " + std::to_string(effect.count));
    }
    record.RefuseAbove("count", effect.count, ParticlesPerBurstBound);
    record.Read("lifetime", effect.lifetime);
    if (!(effect.lifetime > 0.0f)) {
        record.Fail("lifetime", "must be greater than 0 seconds");
    }
    record.Read("lifetimeVariation", effect.lifetimeVariation);
    if (!(effect.lifetimeVariation >= 0.0f && effect.lifetimeVariation < 1.0f)) {
        record.Fail("lifetimeVariation", "must be from 0 to below 1");
    }
    record.Read("speed", effect.speed);
    // Equal ends are fine, giving a single speed: [3, 3] passes, [5, 3] does not. The two tests
    // together also keep the upper end from being negative.
    if (!(effect.speed.x >= 0.0f && effect.speed.x <= effect.speed.y)) {
        record.Fail("speed", "expected [least, most] with 0 <= least <= most");
    }
    record.Read("direction", effect.direction);
    // Only the exact zero vector is refused, as it points nowhere; the length is otherwise free,
    // so [0, 2, 0] is accepted.
    if (Engine::Vector3(effect.direction) == Engine::Vec3::Zero) {
        record.Fail("direction", "must not be [0, 0, 0]");
    }
    record.Read("spread", effect.spread);
    if (!(effect.spread >= 0.0f && effect.spread <= 1.0f)) {
        record.Fail("spread", "must be from 0 (straight along direction) to 1 (any direction)");
    }
    record.Read("gravity", effect.gravity);
    record.Read("drag", effect.drag);
    if (!(effect.drag >= 0.0f)) {
        record.Fail("drag", "must be 0 or more");
    }
    record.Read("size", effect.size);
    // Unlike the speed, the two sizes need no order: a particle may grow or shrink.
    if (!(effect.size.x >= 0.0f && effect.size.y >= 0.0f)) {
        record.Fail("size", "expected [at birth, at death], both 0 or more");
    }
    record.Read("spin", effect.spin);
    record.Read("mesh", effect.mesh);
    if (!Engine::IsKnownMesh(effect.mesh)) {
        record.FailNotOneOf("mesh", "mesh", effect.mesh,
                            std::vector<std::string>(Engine::MeshNames.begin(), Engine::MeshNames.end()));
    }
    record.Read("trailTime", effect.trailTime);
    if (!(effect.trailTime >= 0.0f)) {
        record.Fail("trailTime", "must be 0 (no trail) or more seconds");
    }
    record.Read("palette", effect.palette, PaletteColorsBound);
    return effect;
}

} // namespace

LookContent LoadLookContent(const std::filesystem::path& file) {
    const Engine::JsonFile json = Engine::JsonFile::Load(file);
    Engine::JsonRecord root = json.Root();
    LookContent look;
    // The entry type is spelled out because a span parameter cannot be deduced from a plain array;
    // once it is known, the table converts by itself.
    ReadNamedRecords<NamedMaterial>(root, "materials", materialNames,
                                    [&look](Engine::JsonRecord& record, const NamedMaterial& entry) {
                                        // The dot binds tighter than the member-pointer operator,
                                        // so this reads as the field of look.materials that
                                        // entry.slot selects.
                                        look.materials.*entry.slot = ReadMaterial(record);
                                    });
    ReadNamedRecords<NamedEffect>(root, "effects", effectNames,
                                  [&look](Engine::JsonRecord& record, const NamedEffect& entry) {
                                      look.effects.*entry.slot = ReadEffect(record);
                                  });
    root.RefuseUnknownFields();
    return look;
}

} // namespace Velmora
