#pragma once

#include "engine/math/Math.h"
#include "engine/render/MeshIds.h"
#include "engine/render/SurfaceLook.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Engine {

// What the surface shader reads per drawn copy of a mesh, as the backend uploads it.
struct DrawInstance {
    Matrix4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    Color color{1.0f};
    float mode = 0.0f; // a SurfaceMode
    float gloss = 0.0f;
    float shade = 1.0f; // the colour is scaled by it
};

// The state a run of copies shares besides the shader: the mesh and how its faces are drawn.
struct DrawState {
    MeshId mesh;
    bool cullBackFaces = true;
    // The placement turns the mesh inside out (a negative determinant), which turns the
    // winding of its triangles; only matters when culling.
    bool mirrored = false;
    bool depthOffset = false;

    auto operator<=>(const DrawState&) const = default;
};

// Copies from first on in DrawList::Instances(), drawn with one call.
struct Batch {
    DrawState state;
    size_t first = 0;
    size_t count = 0;
    uint32_t modes = 0; // the SurfaceModes of its copies, bit 1 << mode each
};

// What one frame draws, as instanced batches: the opaque copies grouped by mesh and state,
// near to far within each group, the groups in the order of their nearest copy's far side
// (so the small things standing on a wide ground hide it before it is shaded, not after),
// then the transparent ones far to near in runs of consecutive copies that share them.
// Its containers are kept from frame to frame, so a steady frame allocates nothing.
class DrawList {
public:
    // Below this diameter of its bounding sphere on the screen a round copy is drawn coarse:
    // the coarse cut's outline then strays less than half a pixel from the fine one's.
    static constexpr float CoarseBelowPixels = 40.0f;

    void Clear();
    // From now on copies that cannot show are left out: those wholly outside the view of
    // viewProjection, and those wholly farther than farthest from eye (beyond the fog's end,
    // where they would be drawn in the background's colour). With pixelsPerUnit, the pixels
    // a unit at distance 1 spans on the screen, a copy whose bounds span fewer than
    // CoarseBelowPixels is drawn with its mesh's coarse cut (CoarseCutOf).
    void SetView(const Matrix4& viewProjection, const Vector3& eye, float farthest,
                 float pixelsPerUnit = 0.0f);
    // Adds one copy of mesh, a unit mesh placed by model. A placement flattened to nothing
    // (|determinant| below 1e-12) is left out, and so is a copy out of view. Transparent when
    // the look always is or the colour's alpha is below 1.
    void Add(MeshId mesh, const Matrix4& model, const Color& color, const SurfaceLook& look,
             bool cullBackFaces, float shade = 1.0f);
    // Orders what was added into the instances and batches by their distance from eye:
    // opaque copies near to far within a batch, transparent ones far to near.
    void Finish(const Vector3& eye);

    std::span<const DrawInstance> Instances() const { return ordered; }
    std::span<const Batch> OpaqueBatches() const { return std::span(batches).first(opaqueBatchCount); }
    std::span<const Batch> TransparentBatches() const { return std::span(batches).subspan(opaqueBatchCount); }

private:
    struct Item {
        DrawState state;
        uint32_t index = 0;      // in added
        float radius = 0.0f;     // of the sphere round the placed unit box
        float distance = 0.0f;   // from the eye
        float batchOrder = 0.0f; // the nearest far side of its state's copies
        uint32_t stateSlot = 0;  // its state's place in stateOrders
    };

    void AppendBatches(std::span<const Item> items);
    // Whether a sphere may show in the view set, at distance from its eye.
    bool InView(const Vector3& centre, float radius, float distance) const;
    // The opaque items' batchOrder.
    void OrderOpaqueStates();

    bool viewSet = false;
    std::array<Vector4, 6> viewPlanes{}; // inside where dot(plane.xyz, p) + plane.w >= 0
    Vector3 viewEye{0.0f};
    float viewFarthest = 0.0f;
    float viewPixelsPerUnit = 0.0f;
    std::vector<std::pair<DrawState, float>> stateOrders; // a state's nearest far side

    std::vector<DrawInstance> added;
    std::vector<Item> opaque;
    std::vector<Item> transparent;
    std::vector<DrawInstance> ordered;
    std::vector<Batch> batches;
    size_t opaqueBatchCount = 0;
};

} // namespace Engine
