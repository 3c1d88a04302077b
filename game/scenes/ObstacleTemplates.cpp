#include "game/scenes/ObstacleTemplates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/Layers.h"
#include "game/levelplay/SawObstacleController.h"
#include "game/levelplay/SpinnerObstacleController.h"
#include "game/levelplay/SwingerObstacleController.h"

#include <variant>

namespace Velmora {
namespace {

// The blade stands in its slot with its centre on the track's surface, so half of it shows.
constexpr float bladeRadius = 0.8f;
constexpr float bladeThickness = 0.15f;
// The red line is drawn for the default path (corners at ±4) plus the blade's reach past them;
// the saw stretches it for other paths.
constexpr float redLineLength = 2.0f * 4.0f + 2.0f * bladeRadius;
constexpr Engine::Vector3 redLineSize{redLineLength, 0.02f, 0.2f};

// Two crossed arms at the height of the ball's middle.
constexpr float armHeight = 0.5f;
constexpr Engine::Vector3 armSize{6.0f, 0.5f, 0.5f};
constexpr Engine::Vector3 hubSize{0.7f, 1.0f, 0.7f};

// The hammer hangs from a beam across the track and just clears it at the bottom of its swing.
constexpr float pivotHeight = 6.0f;
constexpr float hammerArmLength = 5.2f;
constexpr Engine::Vector3 hammerSize{2.0f, 1.2f, 1.2f};
constexpr Engine::Vector3 beamSize{10.0f, 0.3f, 0.3f};
constexpr Engine::Vector3 postSize{0.3f, pivotHeight + beamSize.y, 0.3f};
constexpr float hammerArmThickness = 0.15f;

Engine::GameObject& AddShape(Engine::GameObject& parent, std::string name,
                             const Engine::Vector3& localPosition, const Engine::Vector3& size,
                             const std::shared_ptr<const Engine::Mesh>& mesh,
                             const std::shared_ptr<Engine::Material>& material) {
    Engine::GameObject& shape = parent.CreateChild(std::move(name));
    shape.SetLocalPosition(localPosition);
    shape.SetLocalScale(size);
    shape.AddComponent<Engine::MeshRenderer>(mesh, material);
    return shape;
}

// A box the size of its object that the ball's obstacle query finds.
void MakeHarmful(Engine::GameObject& part) {
    part.SetLayer(Layers::Obstacle);
    part.AddComponent<Engine::BoxCollider>();
}

void Build(Engine::GameObject& root, const SawObstacleSettings& settings, const ObstacleLooks& looks) {
    Engine::GameObject& redLine = root.CreateChild("RedLine");
    redLine.SetLocalPosition({0.0f, 0.01f, 0.0f});
    AddShape(redLine, "Stripe", Engine::Vec3::Zero, redLineSize, looks.cube, looks.redLine);

    Engine::GameObject& blade = root.CreateChild("Blade");
    blade.SetLayer(Layers::Obstacle);
    blade.AddComponent<Engine::CylinderCollider>(bladeRadius, bladeThickness, Engine::ShapeAxis::Z);
    // The blade mesh stands along y; laid along z it faces the oncoming ball.
    AddShape(blade, "BladeMesh", Engine::Vec3::Zero, {2.0f * bladeRadius, bladeThickness, 2.0f * bladeRadius},
             looks.sawBlade, looks.metal)
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});

    root.AddComponent<SawObstacleController>(Engine::Ref<Engine::GameObject>(blade),
                                             Engine::Ref<Engine::GameObject>(redLine), settings);
}

void Build(Engine::GameObject& root, const SpinnerObstacleSettings& settings, const ObstacleLooks& looks) {
    AddShape(root, "Hub", {0.0f, hubSize.y * 0.5f, 0.0f}, hubSize, looks.cylinder, looks.metal);
    Engine::GameObject& rotor = root.CreateChild("Rotor");
    rotor.SetLocalPosition({0.0f, armHeight, 0.0f});
    MakeHarmful(AddShape(rotor, "Arm", Engine::Vec3::Zero, armSize, looks.cube, looks.metal));
    Engine::GameObject& crossArm =
        AddShape(rotor, "CrossArm", Engine::Vec3::Zero, armSize, looks.cube, looks.metal);
    crossArm.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    MakeHarmful(crossArm);

    root.AddComponent<SpinnerObstacleController>(Engine::Ref<Engine::GameObject>(rotor), settings);
}

void Build(Engine::GameObject& root, const SwingerObstacleSettings& settings, const ObstacleLooks& looks) {
    // The frame: a beam on two posts just outside the track.
    AddShape(root, "Beam", {0.0f, pivotHeight, 0.0f}, beamSize, looks.cube, looks.metal);
    for (const float side : {-1.0f, 1.0f}) {
        AddShape(root, "Post", {side * (beamSize.x * 0.5f + postSize.x * 0.5f), pivotHeight * 0.5f, 0.0f},
                 postSize, looks.cube, looks.metal);
    }
    Engine::GameObject& pivot = root.CreateChild("Pivot");
    pivot.SetLocalPosition({0.0f, pivotHeight, 0.0f});
    AddShape(pivot, "Arm", {0.0f, -hammerArmLength * 0.5f, 0.0f},
             {hammerArmThickness, hammerArmLength, hammerArmThickness}, looks.cube, looks.metal);
    MakeHarmful(
        AddShape(pivot, "Hammer", {0.0f, -hammerArmLength, 0.0f}, hammerSize, looks.cube, looks.metal));

    root.AddComponent<SwingerObstacleController>(Engine::Ref<Engine::GameObject>(pivot), settings);
}

const char* NameOf(const ObstacleSettings& settings) {
    static constexpr const char* names[] = {"Saw", "Spinner", "Swinger"};
    return names[settings.index()];
}

} // namespace

Engine::GameObject& BuildObstacle(Engine::GameObject& tileRoot, const ObstacleData& obstacle,
                                  const ObstacleLooks& looks) {
    Engine::GameObject& root = tileRoot.CreateChild(NameOf(obstacle.settings));
    root.SetLocalPosition(obstacle.localPosition);
    std::visit([&](const auto& settings) { Build(root, settings, looks); }, obstacle.settings);
    return root;
}

} // namespace Velmora
