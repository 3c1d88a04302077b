#pragma once

#include "engine/render/MeshIds.h"

#include "engine/render/gl/GlApi.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Gl {

class InstanceBuffer;

// One generated mesh in GPU buffers, drawn as many copies at once.
class MeshBuffers {
public:
    explicit MeshBuffers(const std::string& meshName);
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
    ~MeshBuffers();

    // Draws count copies placed by the instances from first on.
    void DrawInstanced(const InstanceBuffer& instances, size_t first, size_t count) const;

private:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum primitive = GL_TRIANGLES; // GL_LINES for a wire mesh
};

// The meshes by id, each generated from its name the first time it is drawn (an unknown
// name gives a box).
class Meshes {
public:
    const MeshBuffers& Get(MeshId mesh);

private:
    std::vector<std::unique_ptr<MeshBuffers>> byId;
};

} // namespace Engine::Gl
