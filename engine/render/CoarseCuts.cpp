#include "engine/render/CoarseCuts.h"

#include "engine/render/MeshNames.h"

#include <string_view>
#include <vector>

namespace Engine {

namespace {

std::string_view CoarseCutName(std::string_view meshName) {
    if (meshName == Meshes::Sphere || meshName == Meshes::SmoothSphere) {
        return CoarseMeshes::Sphere;
    }
    if (meshName == Meshes::SpikySphere) {
        return CoarseMeshes::SpikySphere;
    }
    if (meshName == Meshes::Disc) {
        return CoarseMeshes::Disc;
    }
    return {};
}

} // namespace

MeshId CoarseCutOf(MeshId mesh) {
    // By id, filled in as ids are first asked about: a frame looks up numbers, not names.
    static std::vector<MeshId> cuts;
    while (cuts.size() <= mesh.index) {
        const MeshId id{static_cast<uint32_t>(cuts.size())};
        const std::string_view coarse = CoarseCutName(MeshNameOf(id));
        cuts.push_back(coarse.empty() ? id : MeshIdOf(coarse));
    }
    return cuts[mesh.index];
}

} // namespace Engine
