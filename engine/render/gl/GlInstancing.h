#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/gl/GlStreamBuffer.h"

#include <cstddef>
#include <span>

namespace Engine::Gl {

// The per-copy attributes (DrawInstance) of every draw of a frame in one buffer, streamed anew
// each frame. They take the locations after the mesh's own attributes (0 position, 1 normal).
// A mesh's vertex array turns the attributes on once (EnableAttributes); each draw then
// points them at its own run of copies (PointAt).
class InstanceBuffer {
public:
    // Replaces the contents.
    void Upload(std::span<const DrawInstance> instances) { stream.Upload(std::as_bytes(instances)); }

    // For the vertex array being set up: the instance attributes on, one step per copy.
    static void EnableAttributes();
    // For the bound vertex array: the attributes read from the instance at first on.
    void PointAt(size_t first) const;

private:
    StreamBuffer stream;
};

} // namespace Engine::Gl
