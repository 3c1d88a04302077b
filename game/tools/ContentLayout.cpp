#include "game/tools/ContentLayout.h"

#include <algorithm>
#include <cstddef>

namespace Velmora {
namespace {

bool IsPlain(const nlohmann::ordered_json& value) {
    return !value.is_object() && !value.is_array();
}

// A list of plain values, or an object of plain values and such lists: written on one line.
// An object with an empty list is spread out: the list is one of records that has none yet (a
// template whose points were cleared keeps its layout).
bool FitsOnOneLine(const nlohmann::ordered_json& value) {
    if (value.is_array()) {
        return std::all_of(value.begin(), value.end(), IsPlain);
    }
    if (value.is_object()) {
        return std::all_of(value.begin(), value.end(), [](const nlohmann::ordered_json& field) {
            return IsPlain(field) || (field.is_array() && !field.empty() && FitsOnOneLine(field));
        });
    }
    return true;
}

void WriteOneLine(const nlohmann::ordered_json& value, std::string& out) {
    if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            out += i == 0 ? "" : ", ";
            WriteOneLine(value[i], out);
        }
        out += ']';
    } else if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{ ";
        bool first = true;
        for (const auto& [key, field] : value.items()) {
            out += first ? "" : ", ";
            first = false;
            out += nlohmann::ordered_json(key).dump() + ": ";
            WriteOneLine(field, out);
        }
        out += " }";
    } else {
        out += value.dump();
    }
}

void Write(const nlohmann::ordered_json& value, int depth, std::string& out) {
    if (depth > 0 && FitsOnOneLine(value)) {
        WriteOneLine(value, out);
        return;
    }
    const std::string inner(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const bool isObject = value.is_object();
    out += isObject ? "{\n" : "[\n";
    bool first = true;
    for (const auto& [key, element] : value.items()) {
        out += first ? "" : ",\n";
        first = false;
        out += inner;
        if (isObject) {
            out += nlohmann::ordered_json(key).dump() + ": ";
        }
        Write(element, depth + 1, out);
    }
    out += '\n' + std::string(static_cast<std::size_t>(depth) * 2, ' ') + (isObject ? '}' : ']');
}

} // namespace

std::string FormatContentJson(const nlohmann::ordered_json& document) {
    std::string out;
    Write(document, 0, out);
    out += '\n';
    return out;
}

} // namespace Velmora
