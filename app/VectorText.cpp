/*
 * Reads three comma-separated numbers in a single pass. One cursor moves through the text, each
 * number starting where the last one stopped, and the text must be used up after the third.
 */
#include "app/VectorText.h"

#include "engine/content/JsonFile.h"
#include "engine/core/LibraryCompat.h"

#include <charconv>
#include <cmath>
#include <cstddef>

std::optional<Engine::Vector3> ParseVector3(std::string_view text) {
    Engine::Vector3 value{0.0f};
    const char* next = text.data();
    const char* end = text.data() + text.size();
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0) {
            if (next == end || *next != ',') {
                return std::nullopt;
            }
            ++next;
        }
        // from_chars takes no leading plus; a designer may well write one.
        if (next != end && *next == '+') {
            ++next;
            // Without this "+-5" would pass as -5, the plus having been skipped already.
            if (next != end && *next == '-') {
                return std::nullopt;
            }
        }
        float number = 0.0f;
        const auto [stop, error] = Engine::FloatFromChars(next, end, number, std::chars_format::fixed);
        // The finite test is needed besides the bound: "nan" parses as a number, and a NaN
        // compares false with any limit.
        if (error != std::errc{} || !std::isfinite(number) ||
            std::abs(static_cast<double>(number)) > Engine::LargestNumber) {
            return std::nullopt;
        }
        value[axis] = number;
        next = stop;
    }
    if (next != end) {
        return std::nullopt;
    }
    return value;
}
