/*
 * Collects the copies of one frame, drops those that cannot show, and sorts the rest into runs for
 * instanced drawing. Add stores a kept copy in added and files a small Item with its index under
 * opaque or transparent; Finish sorts the Items, and AppendBatches copies the instances out in
 * that order. The calls go Clear, SetView if culling is wanted, the Adds, then one Finish, which
 * appends to ordered and batches without emptying them.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Below this a placement is degenerate (scaled to nothing) and is not drawn.
constexpr float minimumDeterminant = 1e-12f;

} // namespace

void DrawList::Clear() {
    // Without a view InView lets every copy pass, so the view has to be set again after each
    // Clear.
    viewSet = false;
    added.clear();
    opaque.clear();
    transparent.clear();
    ordered.clear();
    batches.clear();
    opaqueBatchCount = 0;
}

void DrawList::SetView(const Matrix4& viewProjection, const Vector3& eye, float farthest) {
    // The planes of the clip volume (-w <= x, y, z <= w) in world space, from the matrix's rows.
    const auto row = [&](int i) {
        return Vector4(viewProjection[0][i], viewProjection[1][i], viewProjection[2][i],
                       viewProjection[3][i]);
    };
    const Vector4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        viewPlanes[static_cast<size_t>(axis * 2)] = w + row(axis);
        viewPlanes[static_cast<size_t>(axis * 2 + 1)] = w - row(axis);
    }
    for (Vector4& plane : viewPlanes) {
        // With unit normals the plane equation gives a distance in world units, which InView can
        // compare with a radius.
        plane /= glm::length(Vector3(plane));
    }
    viewEye = eye;
    viewFarthest = farthest;
    viewSet = true;
}

bool DrawList::InView(const Matrix4& model) const {
    if (!viewSet) {
        return true;
    }
    // A sphere around the placed unit box.
    const Vector3 centre(model[3]);
    // Half the box's diagonal when its edges are perpendicular: edges of 2, 1 and 2 give 0.5 *
    // sqrt(9) = 1.5.
    const float radius = 0.5f * std::sqrt(glm::dot(Vector3(model[0]), Vector3(model[0])) +
                                          glm::dot(Vector3(model[1]), Vector3(model[1])) +
                                          glm::dot(Vector3(model[2]), Vector3(model[2])));
    // With farthest at 150 and a radius of 3, a centre 152 away stays (149) and one 155 away goes
    // (152).
    if (glm::distance(viewEye, centre) - radius > viewFarthest) {
        return false;
    }
    return std::all_of(viewPlanes.begin(), viewPlanes.end(), [&](const Vector4& plane) {
        return glm::dot(Vector3(plane), centre) + plane.w >= -radius;
    });
}

void DrawList::Add(MeshId mesh, const Matrix4& model, const Color& color, const SurfaceLook& look,
                   bool cullBackFaces, float shade) {
    const glm::mat3 linear(model);
    const float determinant = glm::determinant(linear);
    if (std::abs(determinant) < minimumDeterminant || !InView(model)) {
        return;
    }
    DrawInstance instance;
    instance.model = model;
    instance.normalMatrix = glm::transpose(glm::inverse(linear));
    instance.color = color;
    instance.mode = static_cast<float>(look.mode);
    instance.gloss = look.gloss;
    instance.shade = shade;
    // mirrored stays false for copies drawn from both sides, so that their handedness does not
    // split a batch.
    const DrawState state{mesh, cullBackFaces, cullBackFaces && determinant < 0.0f, look.depthOffset};
    // Taken before the push, the size is the slot the instance is about to fill.
    const Item item{state, static_cast<uint32_t>(added.size())};
    added.push_back(instance);
    (look.alwaysTransparent || color.a < 1.0f ? transparent : opaque).push_back(item);
}

void DrawList::Finish(const Vector3& eye) {
    for (std::vector<Item>* items : {&opaque, &transparent}) {
        for (Item& item : *items) {
            item.distance = glm::distance(eye, Vector3(added[item.index].model[3]));
        }
    }
    // The order added breaks ties, so that a frame draws the same way every time. Opaque
    // copies near to far within their batch: what a nearer one hides is then not shaded.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        if (a.state != b.state) {
            return a.state < b.state;
        }
        return a.distance == b.distance ? a.index < b.index : a.distance < b.distance;
    });
    std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        return a.distance == b.distance ? a.index < b.index : a.distance > b.distance;
    });
    AppendBatches(opaque);
    opaqueBatchCount = batches.size();
    AppendBatches(transparent);
}

void DrawList::AppendBatches(std::span<const Item> items) {
    // Keeps the first transparent copy from joining the last opaque batch when their states are
    // equal, which would draw it with the opaque ones.
    const size_t firstBatch = batches.size();
    for (const Item& item : items) {
        const DrawInstance& instance = added[item.index];
        // Only neighbours join, so transparent states A, A, B, A become three batches and the far
        // to near order holds.
        if (batches.size() > firstBatch && batches.back().state == item.state) {
            ++batches.back().count;
        } else {
            batches.push_back({item.state, ordered.size(), 1});
        }
        batches.back().modes |= 1u << static_cast<uint32_t>(instance.mode);
        ordered.push_back(instance);
    }
}

} // namespace Engine
