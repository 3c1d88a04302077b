#include "engine/render/DrawList.h"

#include "engine/render/CoarseCuts.h"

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

void DrawList::SetView(const Matrix4& viewProjection, const Vector3& eye, float farthest,
                       float pixelsPerUnit) {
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
        plane /= glm::length(Vector3(plane));
    }
    viewEye = eye;
    viewFarthest = farthest;
    viewPixelsPerUnit = pixelsPerUnit;
    viewSet = true;
}

bool DrawList::InView(const Vector3& centre, float radius, float distance) const {
    if (!viewSet) {
        return true;
    }
    if (distance - radius > viewFarthest) {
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
    // A sphere around the placed unit box.
    const Vector3 centre(model[3]);
    const float radius = 0.5f * std::sqrt(glm::dot(linear[0], linear[0]) + glm::dot(linear[1], linear[1]) +
                                          glm::dot(linear[2], linear[2]));
    const float distance = glm::distance(viewEye, centre);
    if (std::abs(determinant) < minimumDeterminant || !InView(centre, radius, distance)) {
        return;
    }
    if (viewSet && viewPixelsPerUnit > 0.0f &&
        2.0f * radius * viewPixelsPerUnit < CoarseBelowPixels * distance) {
        mesh = CoarseCutOf(mesh);
    }
    DrawInstance instance;
    instance.model = model;
    instance.normalMatrix = glm::transpose(glm::inverse(linear));
    instance.color = color;
    instance.mode = static_cast<float>(look.mode);
    instance.gloss = look.gloss;
    instance.shade = shade;
    const DrawState state{mesh, cullBackFaces, cullBackFaces && determinant < 0.0f, look.depthOffset};
    const Item item{state, static_cast<uint32_t>(added.size()), radius, distance};
    added.push_back(instance);
    (look.alwaysTransparent || color.a < 1.0f ? transparent : opaque).push_back(item);
}

void DrawList::Finish(const Vector3& eye) {
    // Each copy's distance was taken from the view's eye as it was added.
    if (!viewSet || eye != viewEye) {
        for (std::vector<Item>* items : {&opaque, &transparent}) {
            for (Item& item : *items) {
                item.distance = glm::distance(eye, Vector3(added[item.index].model[3]));
            }
        }
    }
    OrderOpaqueStates();
    // The order added breaks ties, so that a frame draws the same way every time. Opaque
    // copies near to far within their batch: what a nearer one hides is then not shaded.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        if (a.batchOrder != b.batchOrder) {
            return a.batchOrder < b.batchOrder;
        }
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

void DrawList::OrderOpaqueStates() {
    // A copy hides only what lies beyond it: ordered by their far sides, the wide slabs of a
    // ground, whose centres may be nearer than the balls on them, come after those.
    stateOrders.clear();
    for (Item& item : opaque) {
        const float farSide = item.distance + item.radius;
        const auto known = std::find_if(stateOrders.begin(), stateOrders.end(),
                                        [&](const auto& order) { return order.first == item.state; });
        item.stateSlot = static_cast<uint32_t>(known - stateOrders.begin());
        if (known == stateOrders.end()) {
            stateOrders.emplace_back(item.state, farSide);
        } else {
            known->second = std::min(known->second, farSide);
        }
    }
    for (Item& item : opaque) {
        item.batchOrder = stateOrders[item.stateSlot].second;
    }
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
