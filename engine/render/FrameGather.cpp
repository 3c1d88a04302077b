/*
 * Turns the renderers registered in a RenderWorld into DrawList copies, each a mesh id with a
 * placement, colour and look. Gather goes through mesh renderers, sprites and particle systems in
 * turn, and the mesh renderers also yield the background material. FollowBackground runs last,
 * once that material is known, and refreshes the cached colours if needed. Clearing the list,
 * setting its view and finishing it are left to the caller.
 */
#include "engine/render/FrameGather.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace Engine {

namespace {

const std::string topColorName = "_TopColor";
const std::string bottomColorName = "_BottomColor";
const SurfaceLook spriteLook = LookOf(Shaders::Unlit);
const SurfaceLook particleLook = LookOf(Shaders::Lit);
const SurfaceLook trailLook{SurfaceMode::Unlit, 0.0f, true, false};
// Every other piece of track a shade darker, so that the pieces read one by one.
constexpr float alternateTrackShade = 0.95f;
// A trail is a thin box: its thickness over the particle's size, its opacity over the
// particle's.
constexpr float trailThickness = 0.35f;
// A particle of alpha 0.8 gets a trail of alpha 0.44.
constexpr float trailOpacity = 0.55f;

// 1 or the alternate shade by the parity of the piece's place along the track, counted in
// its own lengths.
float TrackShade(float worldZ, const Matrix4& model) {
    // How far the placed unit box reaches along world z, however it is turned. With a length of
    // 10, a piece at z 20 gives 2 and keeps 1, and one at z 30 gives 3 and gets 0.95.
    const float length = std::abs(model[0].z) + std::abs(model[1].z) + std::abs(model[2].z);
    if (length <= 0.0f) {
        return 1.0f;
    }
    return std::lround(worldZ / length) % 2 == 0 ? 1.0f : alternateTrackShade;
}

// A unit box stretched from tail to head, square across with the given thickness.
Matrix4 Stretched(const Vector3& tail, const Vector3& head, float thickness) {
    const Vector3 along = head - tail;
    // Tail and head must differ, since a zero vector has no direction; AddParticles skips such
    // particles beforehand.
    const Vector3 direction = glm::normalize(along);
    // The cross product with Up shrinks towards zero as the direction nears vertical, so steep
    // ones take Right instead.
    const Vector3 helper = std::abs(direction.y) < 0.9f ? Vec3::Up : Vec3::Right;
    const Vector3 side = glm::normalize(glm::cross(helper, direction));
    const Vector3 up = glm::cross(direction, side);
    // along keeps its full length, so the box ends exactly at tail and head. The three axes have a
    // positive determinant, so a trail does not count as mirrored when culled.
    return Matrix4(Vector4(side * thickness, 0.0f), Vector4(up * thickness, 0.0f), Vector4(along, 0.0f),
                   Vector4((tail + head) * 0.5f, 1.0f));
}

} // namespace

FrameGather::FrameGather() : quadMesh(MeshIdOf("Quad")), cubeMesh(MeshIdOf("Cube")) {}

void FrameGather::Gather(const RenderWorld& world, DrawList& drawList) {
    background = nullptr;
    for (const MeshRenderer* renderer : world.MeshRenderers()) {
        AddMeshRenderer(*renderer, drawList);
    }
    for (const SpriteRenderer* sprite : world.Sprites()) {
        AddSprite(*sprite, drawList);
    }
    for (const ParticleSystem* system : world.ParticleSystems()) {
        AddParticles(*system, drawList);
    }
    FollowBackground();
}

void FrameGather::FollowBackground() {
    if (background == nullptr) {
        // Forgetting the material forces a new read if the same one comes back unchanged;
        // otherwise the colours would stay black.
        readMaterial = nullptr;
        backgroundTop = backgroundBottom = Colors::Black;
        return;
    }
    // The pointer is compared as well, because two materials may carry the same version number.
    if (background == readMaterial && background->NamedColorsVersion() == readVersion) {
        return;
    }
    readMaterial = background;
    readVersion = background->NamedColorsVersion();
    backgroundTop = background->GetColor(topColorName);
    backgroundBottom = background->GetColor(bottomColorName);
}

void FrameGather::AddMeshRenderer(const MeshRenderer& renderer, DrawList& drawList) {
    const Material* material = renderer.GetMaterial().get();
    const Mesh* mesh = renderer.GetMesh().get();
    if (material == nullptr || mesh == nullptr || material->Role() == MaterialRole::Invisible) {
        return;
    }
    if (material->Role() == MaterialRole::Background) {
        if (background == nullptr) {
            background = material;
        }
        return;
    }
    const Bounds& bounds = mesh->LocalBounds();
    // Bounds with centre 1 and size 2 on an axis send -0.5 to 0 and 0.5 to 2. A size of 0 on an
    // axis makes the determinant 0, and DrawList::Add then drops the copy.
    const Matrix4 model =
        glm::scale(glm::translate(renderer.Object().LocalToWorldMatrix(), bounds.center), bounds.size);
    const SurfaceLook& look = material->Look();
    const float shade =
        look.mode == SurfaceMode::Track ? TrackShade(renderer.Object().Position().z, model) : 1.0f;
    drawList.Add(mesh->Id(), model, material->GetMainColor(), look, true, shade);
}

void FrameGather::AddSprite(const SpriteRenderer& sprite, DrawList& drawList) const {
    // The quad is flat, but a z scale of 0 would make the determinant 0 and the sprite would be
    // dropped.
    const Matrix4 model = glm::scale(sprite.Object().LocalToWorldMatrix(), Vector3(sprite.Size(), 1.0f));
    drawList.Add(quadMesh, model, sprite.GetColor(), spriteLook, false);
}

void FrameGather::AddParticles(const ParticleSystem& system, DrawList& drawList) const {
    if (system.Particles().empty()) {
        return;
    }
    const ParticleSettings& settings = system.Settings();
    // Confetti quads are seen from both sides.
    for (const Particle& particle : system.Particles()) {
        const Matrix4 model =
            glm::scale(glm::translate(Matrix4(1.0f), particle.position) * glm::mat4_cast(particle.rotation),
                       Vector3(particle.size));
        drawList.Add(system.ParticleMesh(), model, particle.color, particleLook, false);
    }
    if (settings.trailTime <= 0.0f) {
        return;
    }
    // One tint serves the whole system. Its alpha is cut off here; a trail's opacity comes from
    // its particle.
    const Vector3 trailTint = Vector3(system.TrailColorOverLifetime() * system.TrailColorOverTrail());
    for (const Particle& particle : system.Particles()) {
        // A velocity of 5 and a trail time of 0.2 give a trail 1 unit long, ending at the
        // particle.
        const Vector3 travel = particle.velocity * settings.trailTime;
        // A still particle leaves no trail (and no direction to stretch one along).
        if (glm::dot(travel, travel) <= 0.0f) {
            continue;
        }
        const Matrix4 model =
            Stretched(particle.position - travel, particle.position, trailThickness * particle.size);
        drawList.Add(cubeMesh, model, Color(trailTint, trailOpacity * particle.color.a), trailLook, true);
    }
}

} // namespace Engine
