/*
 * Turns floats into JSON numbers and carries the difference between two written states into
 * existing JSON. WriteChangedValues descends while all three values are objects, or lists that
 * line up, and replaces the value whole where they do not.
 */
#include "engine/content/FieldWriter.h"

#include "engine/core/LibraryCompat.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace Engine {

nlohmann::ordered_json WrittenNumber(float value) {
    // Far beyond any content number (±LargestNumber), and well within 64 bits.
    constexpr float largestWhole = 1e15f;
    if (value == std::trunc(value) && std::abs(value) <= largestWhole) {
        return static_cast<int64_t>(value);
    }
    // The shortest text that reads back as the value, as a double: the number JSON writes.
    std::array<char, 32> text{};
    // The last byte stays 0 to end the text for strtod. 2.1f becomes "2.1" and then the double
    // 2.1.
    static_cast<void>(FloatToChars(text.data(), text.data() + text.size() - 1, value));
    return std::strtod(text.data(), nullptr);
}

void WriteChangedValues(nlohmann::ordered_json& written, const nlohmann::ordered_json& was,
                        const nlohmann::ordered_json& now) {
    if (now == was) {
        return;
    }
    if (now.is_object() && was.is_object() && written.is_object()) {
        // Going through was, not written, leaves alone the fields that only written has.
        for (const auto& [field, value] : was.items()) {
            if (!now.contains(field)) {
                written.erase(field);
            }
        }
        for (const auto& [field, value] : now.items()) {
            const auto old = was.find(field);
            if (old != was.end() && *old == value) {
                continue;
            }
            const auto text = written.find(field);
            // A changed field that written leaves out has nothing to descend into, so it is set
            // whole.
            if (old != was.end() && text != written.end()) {
                WriteChangedValues(*text, *old, value);
            } else {
                written[field] = value;
            }
        }
        return;
    }
    // An index means the same element in was and written only while both are equally long. Going
    // from 1, 2, 3 to 1, 5 cuts the third element and rewrites the second.
    if (now.is_array() && was.is_array() && written.is_array() && was.size() == written.size()) {
        if (written.size() > now.size()) {
            written.erase(written.begin() + static_cast<std::ptrdiff_t>(now.size()), written.end());
        }
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (i < written.size()) {
                WriteChangedValues(written[i], was[i], now[i]);
            } else {
                written.push_back(now[i]);
            }
        }
        return;
    }
    written = now;
}

} // namespace Engine
