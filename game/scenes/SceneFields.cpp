/*
 * Range checks for scene values read from JSON, each reporting a bad value through the record
 * under the name of its field.
 */
#include "game/scenes/SceneFields.h"

namespace Velmora {

void RefuseFieldOfView(const Engine::JsonRecord& record, std::string_view field, float degrees) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too;
    // exactly 1 and exactly 179 are also refused.
    if (!(degrees > 1.0f && degrees < 179.0f)) {
        record.Fail(field, "must be between 1 and 179 degrees");
    }
}

void RefuseNonPositive(const Engine::JsonRecord& record, std::string_view field,
                       const Engine::Vector3& size) {
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
        record.Fail(field, "every size must be greater than 0");
    }
}

} // namespace Velmora
