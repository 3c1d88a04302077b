#pragma once

namespace Velmora {

// The screens' one animation curve: a quartic ease-out, e(x) = 1 - (x - 1)^4. It is not
// clamped, so past x = 1 it falls again (e(2) = 0).
float QuarticEaseOut(float x);

// How far along an animation is after t of duration seconds: the curve of t / duration,
// clamped to 0..1 after the curve, never before. duration must be positive.
float EasedProgress(float t, float duration);

} // namespace Velmora
