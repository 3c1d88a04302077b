/*
 * Uploads generated meshes to the GPU once and draws them instanced. Meshes builds a MeshBuffers
 * on the first request for an id and keeps it; its vertex array remembers the mesh's layout, so a
 * draw only has to set the instance pointers. Creation, drawing and destruction all need the GL
 * context to be current.
 */
#include "engine/render/gl/GlMeshes.h"

#include "engine/render/MeshGeometry.h"
#include "engine/render/gl/GlInstancing.h"

#include <cstddef>

namespace Engine::Gl {

MeshBuffers::MeshBuffers(const std::string& meshName) {
    const MeshGeometry geometry = GenerateMeshGeometry(meshName);
    indexCount = static_cast<GLsizei>(geometry.indices.size());
    primitive = geometry.lines ? GL_LINES : GL_TRIANGLES;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer);
    // The vertex array records this binding, so it must be bound first; drawing then finds the
    // indices without binding them again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // Only switched on here; they have no instance data to read until PointAt runs before a draw.
    InstanceBuffer::EnableAttributes();
    glBindVertexArray(0);
}

MeshBuffers::~MeshBuffers() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void MeshBuffers::DrawInstanced(const InstanceBuffer& instances, size_t first, size_t count) const {
    glBindVertexArray(vertexArray);
    // Changes the bound vertex array, hence after the bind above.
    instances.PointAt(first);
    glDrawElementsInstanced(primitive, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

const MeshBuffers& Meshes::Get(MeshId mesh) {
    if (mesh.index >= byId.size()) {
        // Ids index the vector directly: asking for id 5 when it is empty makes six slots, of
        // which only the last is then filled.
        byId.resize(mesh.index + 1);
    }
    std::unique_ptr<MeshBuffers>& buffers = byId[mesh.index];
    if (!buffers) {
        buffers = std::make_unique<MeshBuffers>(MeshNameOf(mesh));
    }
    // The buffers live on the heap, so the reference stays valid when a later call grows the
    // vector.
    return *buffers;
}

} // namespace Engine::Gl
