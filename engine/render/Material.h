#pragma once

#include "engine/math/Math.h"

#include <map>
#include <optional>
#include <string>

namespace Engine {

// A material: a shader name, a main colour and named colour properties ("_TopColor").
// Copying makes an independent material, as the game does for each colour group.
class Material {
public:
    explicit Material(std::string shaderName = "Lit", Color color = Colors::White)
        : shader(std::move(shaderName)), mainColor(color) {}

    const std::string& Shader() const { return shader; }
    const Color& GetMainColor() const { return mainColor; }
    void SetMainColor(const Color& value) { mainColor = value; }

    // Named colours; an unset name reads as black, as the platforms' materials do.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, const Color& value) { colors[property] = value; }
    bool HasColor(const std::string& property) const { return colors.contains(property); }

private:
    std::string shader;
    Color mainColor;
    std::map<std::string, Color, std::less<>> colors;
};

inline Color Material::GetColor(const std::string& property) const {
    const auto found = colors.find(property);
    return found == colors.end() ? Colors::Black : found->second;
}

} // namespace Engine
