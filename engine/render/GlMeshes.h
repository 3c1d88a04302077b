#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

namespace Engine::Gl {

// One generated mesh in GPU buffers.
class MeshBuffers {
public:
    explicit MeshBuffers(const std::string& meshName);
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
    ~MeshBuffers();

    void Draw() const;

private:
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

// The meshes by name, generated on first use.
class Meshes {
public:
    const MeshBuffers& Get(const std::string& meshName);

private:
    std::map<std::string, std::unique_ptr<MeshBuffers>, std::less<>> byName;
};

} // namespace Engine::Gl
