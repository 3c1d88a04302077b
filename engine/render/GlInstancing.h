#pragma once

#include "engine/math/Math.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <span>

namespace Engine::Gl {

// What the surface shader reads per drawn copy of a mesh. The locations follow the
// mesh's own attributes (0 position, 1 normal).
struct Instance {
    Matrix4 model{1.0f};          // locations 2-5
    glm::mat3 normalMatrix{1.0f}; // locations 6-8
    Color color{1.0f};            // location 9
    float mode = 0.0f;            // location 10 x: a SurfaceMode
    float gloss = 0.0f;           // location 10 y
    float shade = 1.0f;           // location 10 z: the colour is scaled by it
};

// The per-copy attributes of every draw of a frame in one buffer, streamed anew each frame.
// A mesh's vertex array turns the attributes on once (EnableAttributes); each draw then
// points them at its own run of copies (PointAt).
class InstanceBuffer {
public:
    InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;
    ~InstanceBuffer();

    // Replaces the contents; the buffer only grows, and its old storage is let go (orphaned)
    // so that the driver need not wait for the frame before that still reading it.
    void Upload(std::span<const Instance> instances);

    // For the vertex array being set up: the instance attributes on, one step per copy.
    static void EnableAttributes();
    // For the bound vertex array: the attributes read from the instance at first on.
    void PointAt(size_t first) const;

private:
    GLuint buffer = 0;
    size_t capacity = 0; // in instances
};

} // namespace Engine::Gl
