#pragma once

#include "engine/content/JsonFile.h"
#include "engine/math/Math.h"

#include <string_view>

namespace Velmora {

// Rules the scenes' editor values share, checked alike.

// A vertical field of view in degrees, refused outside 1 … 179.
void RefuseFieldOfView(const Engine::JsonRecord& record, std::string_view field, float degrees);

// A size on every axis, refused unless each is above 0.
void RefuseNonPositive(const Engine::JsonRecord& record, std::string_view field, const Engine::Vector3& size);

} // namespace Velmora
