#pragma once

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

namespace Velmora {

// A ball's soft shadow: keeps its object flat on the track under the ball, a little wider
// than the ball, as the ball moves and changes size, and shows only while the ball does (a
// burst ball leaves no shadow behind). The shadow and the ball are children of one root at
// track level. Looks only: it runs after the frame's updates.
class BlobShadow : public Engine::Behaviour<BlobShadow> {
public:
    BlobShadow() = default;
    explicit BlobShadow(Engine::Ref<Engine::MeshRenderer> ballMesh) : ball(ballMesh) {}

    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::MeshRenderer> ball;
    Engine::Ref<Engine::MeshRenderer> blob; // the shadow's own renderer, on its object
};

} // namespace Velmora
