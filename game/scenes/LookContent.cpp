/*
 * Turns the look file into the materials and particle effects that the scenes are built from. Two
 * tables tie each name in the file to a field of LookContent, and the checks and the final
 * assignment both work from them. The checks refuse unknown, repeated and missing names, so that
 * when LoadLookContent fills the result, every lookup succeeds and every field in the tables is
 * set exactly once. A broken rule throws before any material is made.
 */
#include "game/scenes/LookContent.h"

#include "engine/content/FieldReader.h"
#include "engine/content/JsonFile.h"
#include "engine/render/MeshNames.h"
#include "engine/render/ShaderNames.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velmora {
namespace {

// A field of the look by its name in the file.
template <class Slot>
struct Named {
    const char* name;
    // A pointer to member: it says which field is meant without holding an object, and
    // LoadLookContent applies it to its own result with .*.
    Slot slot;
};
using NamedMaterial = Named<std::shared_ptr<Engine::Material> LookContent::Materials::*>;
using NamedEffect = Named<Engine::ParticleSettings LookContent::Effects::*>;

// Each entry is both allowed and required in the file, so adding one here makes files without it
// fail to load. A field of Materials with no entry is never filled by the load.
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

// The same contract as for the materials: one record in the file for each entry, in any order.
constexpr NamedEffect effectNames[] = {
    {"shrinkBurst", &LookContent::Effects::shrinkBurst},
    {"shrinkDebris", &LookContent::Effects::shrinkDebris},
    {"explosion", &LookContent::Effects::explosion},
    {"explosionDebris", &LookContent::Effects::explosionDebris},
    {"confetti", &LookContent::Effects::confetti},
};

// Inside these templates Named is the type of a table's entry and hides the struct above. Callers
// spell it out, because it cannot be deduced from a plain array passed as a span.
template <class Named>
const Named* FindNamed(const std::string& name, std::span<const Named> names) {
    const auto found =
        std::find_if(names.begin(), names.end(), [&](const Named& entry) { return name == entry.name; });
    // The pointer leads into the table itself, which lives as long as the program, so it may be
    // kept after the call. Null means that the name is unknown.
    return found == names.end() ? nullptr : &*found;
}

template <class Named>
void RefuseUnknownName(const Engine::JsonRecord& record, const std::string& name,
                       std::span<const Named> names) {
    if (FindNamed(name, names) != nullptr) {
        return;
    }
    // The list of allowed names is built only on failure, for the message.
    std::vector<std::string> allowed;
    for (const Named& entry : names) {
        allowed.emplace_back(entry.name);
    }
    record.FailNotOneOf("name", "name", name, allowed);
}

// Refuses a name given twice in the list, then a name left out.
template <class Named, class Record>
void RefuseRepeatedOrMissing(const Engine::JsonRecord& root, std::string_view field,
                             const std::vector<Record>& records, std::span<const Named> names) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // insert reports false in second when the name is already there. With track, brick, track
        // under materials, the third insert fails and the message points at materials[2].name.
        if (!seen.insert(records[i].name).second) {
            root.Fail(std::string(field) + "[" + std::to_string(i) + "].name",
                      "\"" + records[i].name + "\" is given twice");
        }
    }
    // Walks the table rather than the records, so of several missing names the first in table
    // order is reported.
    for (const Named& entry : names) {
        if (!seen.contains(entry.name)) {
            root.Fail(field, "\"" + std::string(entry.name) + "\" is missing");
        }
    }
}

void Check(const Engine::JsonRecord& record, const MaterialData& material) {
    // LoadLookContent dereferences the lookup of this name without a test, and relies on this
    // refusal.
    RefuseUnknownName<NamedMaterial>(record, material.name, materialNames);
    if (!Engine::IsKnownShader(material.shader)) {
        record.FailNotOneOf("shader", "shader", material.shader,
                            std::vector<std::string>(Engine::ShaderNames.begin(), Engine::ShaderNames.end()));
    }
    // The renderer takes the first gradient it meets for the background.
    if (material.shader == Engine::Shaders::Gradient) {
        record.Fail("shader", "Gradient is the background's own shader; a piece cannot be drawn with it");
    }
}

void Check(const Engine::JsonRecord& record, const EffectData& data) {
    RefuseUnknownName<NamedEffect>(record, data.name, effectNames);
    const Engine::ParticleSettings& effect = data.settings;
    if (effect.count < 0) {
        record.Fail("count", "must not be negative, got " + std::to_string(effect.count));
    }
    record.RefuseAbove("count", effect.count, ParticlesPerBurstBound);
    if (!(effect.lifetime > 0.0f)) {
        record.Fail("lifetime", "must be greater than 0 seconds");
    }
    if (!(effect.lifetimeVariation >= 0.0f && effect.lifetimeVariation < 1.0f)) {
        record.Fail("lifetimeVariation", "must be from 0 to below 1");
    }
    // Equal ends are allowed and give one fixed speed, so [3, 3] passes while [3, 2] is refused.
    if (!(effect.speed.x >= 0.0f && effect.speed.x <= effect.speed.y)) {
        record.Fail("speed", "expected [least, most] with 0 <= least <= most");
    }
    if (Engine::Vector3(effect.direction) == Engine::Vec3::Zero) {
        record.Fail("direction", "must not be [0, 0, 0]");
    }
    if (!(effect.spread >= 0.0f && effect.spread <= 1.0f)) {
        record.Fail("spread", "must be from 0 (straight along direction) to 1 (any direction)");
    }
    if (!(effect.drag >= 0.0f)) {
        record.Fail("drag", "must be 0 or more");
    }
    // No order is asked of the two, so a particle may grow as well as shrink over its life.
    if (!(effect.size.x >= 0.0f && effect.size.y >= 0.0f)) {
        record.Fail("size", "expected [at birth, at death], both 0 or more");
    }
    if (!Engine::IsKnownMesh(effect.mesh)) {
        record.FailNotOneOf("mesh", "mesh", effect.mesh,
                            std::vector<std::string>(Engine::MeshNames.begin(), Engine::MeshNames.end()));
    }
    if (!(effect.trailTime >= 0.0f)) {
        record.Fail("trailTime", "must be 0 (no trail) or more seconds");
    }
}

// Uniqueness and completeness can be judged only over whole lists, so they are tested here at the
// root and not in the checks of single records.
void Check(const Engine::JsonRecord& root, const LookData& look) {
    RefuseRepeatedOrMissing<NamedMaterial>(root, "materials", look.materials, materialNames);
    RefuseRepeatedOrMissing<NamedEffect>(root, "effects", look.effects, effectNames);
}

} // namespace

LookContent LoadLookContent(const std::filesystem::path& file) {
    const Engine::JsonFile json = Engine::JsonFile::Load(file);
    Engine::JsonRecord root = json.Root();
    LookData data;
    // The generic lambda lets the compiler pick the Check overload for each type of record, which
    // a bare function name could not do.
    Engine::ReadChecked(root, data,
                        [](const Engine::JsonRecord& record, const auto& read) { Check(record, read); });
    LookContent look;
    for (const MaterialData& material : data.materials) {
        // Safe to dereference only because the checks have refused unknown names. Each record gets
        // a Material of its own, so two entries with the same shader and colour still do not share
        // one.
        look.materials.*FindNamed<NamedMaterial>(material.name, materialNames)->slot =
            std::make_shared<Engine::Material>(material.shader, material.color);
    }
    // Taken by non-const reference so that the settings are really moved. The name is a separate
    // member and stays intact for the lookup, and data is not used afterwards.
    for (EffectData& effect : data.effects) {
        look.effects.*FindNamed<NamedEffect>(effect.name, effectNames)->slot = std::move(effect.settings);
    }
    return look;
}

} // namespace Velmora
