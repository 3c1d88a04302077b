#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora {

// Drives the "Home" scene: makes sure a level is stored, shows the home screen, and plays the
// attract animation behind it. A row of coloured wall pieces streams towards the camera
// under a rolling ball, the piece that falls behind goes to the far end of the row with the
// next colour, and the ball takes on the colour of each piece it touches.
class HomeManager : public Engine::Behaviour<HomeManager> {
public:
    // What the scene sets up on the manager.
    struct Settings {
        // Handed out to the pieces in turn.
        std::vector<Engine::Color> wallColors;
        // Holds the pieces, 20 apart along z; each child is one piece whose first sprite (in
        // it or below) shows its colour, and whose colliders sit on objects with a sprite.
        Engine::Ref<Engine::GameObject> platformTrans;
        // The ball: its material takes the colours, its object rolls; it carries no collider.
        Engine::Ref<Engine::MeshRenderer> characterMeshRenderer;
        // Where the backdrop comes from, for the message that refuses it.
        std::string homeFile = "home.json";
    };

    static constexpr float StreamSpeed = 25.0f;
    static constexpr float RecycleZ = -30.0f;
    static constexpr float PieceSpacing = 20.0f;
    static constexpr float SpinSpeed = 150.0f;
    static constexpr float ColorSwitchingTime = 0.25f;
    static constexpr int TargetFrameRate = 60;

    // Throws Engine::ContentError naming the file and the field when the backdrop cannot be
    // played: no colour, no piece, a piece without a sprite, a collider without a sprite on
    // its object, no ball or a ball without a material, or a ball with a collider (its touch
    // test would find the ball first).
    explicit HomeManager(Settings settings);

    // The piece the ball touched last; null before the first.
    const Engine::GameObject* CurrentDetectedWall() const { return currentDetectedWall.Get(); }
    // The index into the palette of the next colour to hand out.
    int32_t WallColorIndex() const { return wallColorIndex; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ColorPiece(Engine::GameObject& piece);
    void RecyclePiece(Engine::GameObject& holder);
    void DetectWall();
    void Spin(float dt);
    Engine::Task CRSwitchingColor(Engine::Color endColor);

    std::vector<Engine::Color> wallColors;
    Engine::Ref<Engine::GameObject> platformTrans;
    Engine::Ref<Engine::MeshRenderer> characterMeshRenderer;
    Engine::Ref<Engine::GameObject> currentDetectedWall;
    Engine::Vector3 localEulerAngles{0.0f};
    int32_t wallColorIndex = 0;
    // The touch query's results, kept from frame to frame.
    std::vector<Engine::Collider*> touching;
};

} // namespace Velmora
