#pragma once

namespace Engine {

// A platform backend stepped by the frame loop at its fixed points (physics, input,
// drawing, capture). Every call has a do-nothing default.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // One fixed physics step of seconds.
    virtual void FixedStep(float /*seconds*/) {}
    // Before the per-frame steps: read the input of this frame.
    virtual void PollInput() {}
    // After the late steps: draw the frame.
    virtual void Draw() {}
    // After drawing and the end-of-frame tasks.
    virtual void EndOfFrame() {}
};

} // namespace Engine
