/*
 * Keeps one process-wide, growing registry that turns mesh names into dense ids and back.
 */
#include "engine/render/MeshIds.h"

#include <cassert>
#include <map>
#include <vector>

namespace Engine {

namespace {

// The names in the order of their ids, and the ids by name.
struct MeshNames {
    std::vector<std::string> byId;
    std::map<std::string, MeshId, std::less<>> ids;
};

// Built on first call, so static initializers elsewhere can use it.
MeshNames& Names() {
    static MeshNames names;
    return names;
}

} // namespace

MeshId MeshIdOf(std::string_view meshName) {
    MeshNames& names = Names();
    if (const auto found = names.ids.find(meshName); found != names.ids.end()) {
        return found->second;
    }
    // The size before appending is the new name's position in byId.
    const MeshId id{static_cast<uint32_t>(names.byId.size())};
    names.byId.emplace_back(meshName);
    names.ids.emplace(meshName, id);
    return id;
}

// Registering another name may move the strings, so don't hold the reference across MeshIdOf.
const std::string& MeshNameOf(MeshId id) {
    const MeshNames& names = Names();
    assert(id.index < names.byId.size() && "an id is only had from MeshIdOf");
    return names.byId[id.index];
}

} // namespace Engine
