#pragma once

#include "engine/math/Math.h"
#include "engine/render/SurfaceLook.h"

#include <cstdint>
#include <map>
#include <string>

namespace Engine {

// A material: a shader name, a main colour and named colour properties ("_TopColor").
// Copying makes an independent material, as the game does for each colour group. What the
// shader name means to the renderer is worked out once, when the material is made.
class Material {
public:
    explicit Material(std::string shaderName = "Lit", Color color = Colors::White)
        : shader(std::move(shaderName)), mainColor(color), role(RoleOf(shader)), look(LookOf(shader)) {}
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& Shader() const { return shader; }
    MaterialRole Role() const { return role; }
    const SurfaceLook& Look() const { return look; }
    const Color& GetMainColor() const { return mainColor; }
    void SetMainColor(const Color& value) { mainColor = value; }

    // Named colours; an unset name reads as black, as the platforms' materials do.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, const Color& value);
    bool HasColor(const std::string& property) const { return colors.contains(property); }
    // Changes whenever a named colour is set, and no two materials ever share one, so that
    // the renderer reads the named colours it needs again only when they may have changed.
    uint64_t NamedColorsVersion() const { return namedColorsVersion; }

private:
    static uint64_t NextVersion();

    std::string shader;
    Color mainColor;
    MaterialRole role;
    SurfaceLook look;
    std::map<std::string, Color, std::less<>> colors;
    uint64_t namedColorsVersion = NextVersion();
};

} // namespace Engine
