/*
 * Implements copying and named colours, with version numbers drawn from one counter shared by all
 * materials.
 */
#include "engine/render/Material.h"

namespace Engine {

// Leaves out namedColorsVersion, so its default initializer gives the copy a fresh number.
Material::Material(const Material& other)
    : shader(other.shader), mainColor(other.mainColor), role(other.role), look(other.look),
      colors(other.colors) {}

Color Material::GetColor(const std::string& property) const {
    const auto found = colors.find(property);
    return found == colors.end() ? Colors::Black : found->second;
}

void Material::SetColor(const std::string& property, const Color& value) {
    colors[property] = value;
    namedColorsVersion = NextVersion();
}

// The first number is 1.
uint64_t Material::NextVersion() {
    static uint64_t last = 0;
    return ++last;
}

} // namespace Engine
