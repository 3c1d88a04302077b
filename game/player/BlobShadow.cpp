#include "game/player/BlobShadow.h"

#include "engine/core/GameObject.h"

namespace Velmora {
namespace {

// Just above the track, so that the shadow never fights the track's surface.
constexpr float shadowLift = 0.02f;
// A soft light from above gives a blob a little wider than the ball.
constexpr float shadowWidthFactor = 1.15f;

} // namespace

void BlobShadow::Awake() {
    blob = Engine::Ref<Engine::MeshRenderer>(Object().GetComponent<Engine::MeshRenderer>());
}

void BlobShadow::LateUpdate() {
    const Engine::MeshRenderer* mesh = ball.Get();
    if (mesh == nullptr || mesh->GetMesh() == nullptr) {
        return;
    }
    const Engine::GameObject& ballObject = mesh->Object();
    if (Engine::MeshRenderer* own = blob.Get()) {
        const bool shown = mesh->Enabled() && ballObject.ActiveInHierarchy();
        if (own->Enabled() != shown) {
            own->SetEnabled(shown);
        }
    }
    // In the root's space, from the mesh's own bounds: a rolling ball's world box would
    // swell and shrink as it turns.
    const float width = mesh->GetMesh()->LocalBounds().size.x * ballObject.LocalScale().x * shadowWidthFactor;
    const Engine::Vector3 at = ballObject.LocalPosition();
    Object().SetLocalPosition({at.x, shadowLift, at.z});
    Object().SetLocalScale({width, 1.0f, width});
}

} // namespace Velmora
