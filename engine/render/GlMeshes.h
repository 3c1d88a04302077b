#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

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
};

// The meshes by name, generated on first use (an unknown name gives a box).
class Meshes {
public:
    const MeshBuffers& Get(const std::string& meshName);

private:
    std::map<std::string, std::unique_ptr<MeshBuffers>, std::less<>> byName;
};

} // namespace Engine::Gl
