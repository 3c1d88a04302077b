/*
 * Walks a scene's root objects and hands a draw list the copies of their mesh renderers, sprites
 * and particle systems. Gather collects the components below each root by kind and passes them to
 * the matching Add method, which filters out what is not to be drawn and works out placement,
 * colour and look. Meshes are fetched by name from the shared mesh store. Gather does not reset
 * background, so over several scenes the first one found is kept.
 */
#include "engine/render/GlSceneGather.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/GlDrawList.h"
#include "engine/render/GlMeshes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace Engine::Gl {

namespace {

const std::string quadMesh = "Quad";
const std::string cubeMesh = "Cube";
const SurfaceLook spriteLook = LookOf(Shaders::Unlit);
const SurfaceLook particleLook = LookOf(Shaders::Lit);
const SurfaceLook trailLook{SurfaceMode::Unlit, 0.0f, true, false};
// Every other piece of track a shade darker, so that the pieces read one by one.
constexpr float alternateTrackShade = 0.95f;
// A trail is a thin box: its thickness over the particle's size, its opacity over the
// particle's.
constexpr float trailThickness = 0.35f;
// Multiplied with the particle's alpha, so a half faded particle of 0.5 has a trail of 0.275.
constexpr float trailOpacity = 0.55f;

// 1 or the alternate shade by the parity of the piece's place along the track, counted in
// its own lengths.
float TrackShade(float worldZ, const Matrix4& model) {
    // Each column is one edge of the placed box, and the sum of their z parts is the box's extent
    // along world z.
    const float length = std::abs(model[0].z) + std::abs(model[1].z) + std::abs(model[2].z);
    // A placement without extent along z has no place to count, and dividing by it would fail.
    if (length <= 0.0f) {
        return 1.0f;
    }
    // For a length of 4, z 8 gives 2 and the plain shade, z 12 gives 3 and the darker one. An odd
    // negative count leaves -1, which also counts as odd.
    return std::lround(worldZ / length) % 2 == 0 ? 1.0f : alternateTrackShade;
}

// A unit box stretched from tail to head, square across with the given thickness.
Matrix4 Stretched(const Vector3& tail, const Vector3& head, float thickness) {
    const Vector3 along = head - tail;
    const Vector3 direction = glm::normalize(along);
    // A trail going straight up would be parallel to Up, and their zero cross product could not be
    // normalized.
    const Vector3 helper = std::abs(direction.y) < 0.9f ? Vec3::Up : Vec3::Right;
    const Vector3 side = glm::normalize(glm::cross(helper, direction));
    // Already of length 1, as direction and side are perpendicular unit vectors.
    const Vector3 up = glm::cross(direction, side);
    // Only the two cross axes take the thickness; the third is the whole way from tail to head,
    // centred on its middle.
    return Matrix4(Vector4(side * thickness, 0.0f), Vector4(up * thickness, 0.0f), Vector4(along, 0.0f),
                   Vector4((tail + head) * 0.5f, 1.0f));
}

} // namespace

void SceneGather::Gather(const Scene& scene) {
    for (const auto& root : scene.RootObjects()) {
        // The component lists are members, filled anew for each kind in turn and read right after.
        root->GetComponentsInChildren(meshRenderers);
        for (const MeshRenderer* renderer : meshRenderers) {
            AddMeshRenderer(*renderer);
        }
        root->GetComponentsInChildren(sprites);
        for (const SpriteRenderer* sprite : sprites) {
            AddSprite(*sprite);
        }
        root->GetComponentsInChildren(particleSystems);
        for (const ParticleSystem* system : particleSystems) {
            AddParticles(*system);
        }
    }
}

void SceneGather::AddMeshRenderer(const MeshRenderer& renderer) {
    const Material* material = renderer.GetMaterial().get();
    // The material is tested for null before its shader name is read.
    if (!renderer.Enabled() || material == nullptr || renderer.GetMesh() == nullptr ||
        material->Shader() == InvisibleShader) {
        return;
    }
    if (material->Shader() == BackgroundShader) {
        // Later background materials are passed over, and none of them reaches the draw list as a
        // surface.
        if (background == nullptr) {
            background = material;
        }
        return;
    }
    const Mesh& mesh = *renderer.GetMesh();
    const Bounds& bounds = mesh.LocalBounds();
    // The bounds are applied before the object's own matrix, so they are meant in local space:
    // centre 3 and size 4 on an axis cover 1 to 5.
    const Matrix4 model =
        glm::scale(glm::translate(renderer.Object().LocalToWorldMatrix(), bounds.center), bounds.size);
    const SurfaceLook look = LookOf(material->Shader());
    // TrackShade needs the finished model, since it measures the piece's length from it.
    const float shade =
        look.mode == SurfaceMode::Track ? TrackShade(renderer.Object().Position().z, model) : 1.0f;
    drawList.Add(meshes.Get(mesh.Name()), model, material->GetMainColor(), look, true, shade);
}

void SceneGather::AddSprite(const SpriteRenderer& sprite) {
    if (!sprite.Enabled()) {
        return;
    }
    const Matrix4 model = glm::scale(sprite.Object().LocalToWorldMatrix(), Vector3(sprite.Size(), 1.0f));
    drawList.Add(meshes.Get(quadMesh), model, sprite.GetColor(), spriteLook, false);
}

void SceneGather::AddParticles(const ParticleSystem& system) {
    if (!system.Enabled() || system.Particles().empty()) {
        return;
    }
    const ParticleSettings& settings = system.Settings();
    // Looked up once per system, as all its particles share the mesh.
    const MeshBuffers& mesh = meshes.Get(settings.mesh);
    // Confetti quads are seen from both sides.
    for (const Particle& particle : system.Particles()) {
        // Scaled, then turned, then moved. The system's own matrix takes no part, so particle
        // positions are used as world positions.
        const Matrix4 model =
            glm::scale(glm::translate(Matrix4(1.0f), particle.position) * glm::mat4_cast(particle.rotation),
                       Vector3(particle.size));
        drawList.Add(mesh, model, particle.color, particleLook, false);
    }
    // Trails come after all the particles of the system, and a time of 0 turns them off.
    if (settings.trailTime <= 0.0f) {
        return;
    }
    const MeshBuffers& trailMesh = meshes.Get(cubeMesh);
    const Vector3 trailTint = Vector3(system.TrailColorOverLifetime() * system.TrailColorOverTrail());
    for (const Particle& particle : system.Particles()) {
        // The way covered in trailTime at the present speed: velocity 6 and time 0.5 put the tail
        // 3 units behind.
        const Vector3 travel = particle.velocity * settings.trailTime;
        // A still particle leaves no trail (and no direction to stretch one along).
        if (glm::dot(travel, travel) <= 0.0f) {
            continue;
        }
        const Matrix4 model =
            Stretched(particle.position - travel, particle.position, trailThickness * particle.size);
        drawList.Add(trailMesh, model, Color(trailTint, trailOpacity * particle.color.a), trailLook, true);
    }
}

} // namespace Engine::Gl
