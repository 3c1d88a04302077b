#pragma once

#include "engine/render/DrawList.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <span>

namespace Engine::Gl {

// The per-copy attributes (DrawInstance) of every draw of a frame in one buffer, streamed anew
// each frame. They take the locations after the mesh's own attributes (0 position, 1 normal).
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
    void Upload(std::span<const DrawInstance> instances);

    // For the vertex array being set up: the instance attributes on, one step per copy.
    static void EnableAttributes();
    // For the bound vertex array: the attributes read from the instance at first on.
    void PointAt(size_t first) const;

private:
    GLuint buffer = 0;
    size_t capacity = 0; // in instances
};

} // namespace Engine::Gl
