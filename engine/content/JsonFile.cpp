#include "engine/content/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <span>
#include <sstream>

namespace Engine {
namespace {

constexpr std::string_view NoteField = "_about";

// "string \"fast\"", "number 15.5", "an array", ...: what a designer wrote instead.
std::string Describe(const nlohmann::json& value) {
    if (value.is_structured()) {
        return std::string("an ") + value.type_name();
    }
    return std::string(value.type_name()) + " " + value.dump();
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += joined.empty() ? "" : ", ";
        joined += name;
    }
    return joined;
}

// Line and column (both from 1, the column in characters) of a byte offset into the text.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastNewline = before.rfind('\n');
    const std::size_t lineStart = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
    // UTF-8 continuation bytes do not start a character.
    const std::string_view lineText = before.substr(lineStart);
    const auto continuationBytes = std::count_if(lineText.begin(), lineText.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
    });
    const std::size_t column = 1 + lineText.size() - static_cast<std::size_t>(continuationBytes);
    return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's own wording without its id and its position prefix.
std::string SyntaxErrorReason(const nlohmann::json::parse_error& error) {
    const std::string message = error.what();
    const std::size_t start = message.find("parse error");
    const std::size_t colon = start == std::string::npos ? std::string::npos : message.find(": ", start);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

} // namespace

JsonRecord::JsonRecord(std::string fileName_, const nlohmann::json& object_, std::string path_)
    : fileName(std::move(fileName_)), object(&object_), path(std::move(path_)) {}

const nlohmann::json* JsonRecord::Find(std::string_view field) {
    knownFields.emplace_back(field);
    const auto found = object->find(field);
    return found == object->end() ? nullptr : &*found;
}

void JsonRecord::Read(std::string_view field, int32_t& value) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return;
    }
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    if (!json->is_number_integer()) {
        Fail(field, "expected a whole number, got " + Describe(*json));
    }
    const bool inRange = json->is_number_unsigned()
                             ? json->get<uint64_t>() <= uint64_t{highest}
                             : json->get<int64_t>() >= lowest && json->get<int64_t>() <= highest;
    if (!inRange) {
        Fail(field, json->dump() + " is out of range for a 32-bit integer (" + std::to_string(lowest) +
                        " .. " + std::to_string(highest) + ")");
    }
    value = static_cast<int32_t>(json->get<int64_t>());
}

void JsonRecord::Read(std::string_view field, float& value) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return;
    }
    if (!json->is_number()) {
        Fail(field, "expected a number, got " + Describe(*json));
    }
    value = json->get<float>();
}

void JsonRecord::Read(std::string_view field, bool& value) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return;
    }
    if (!json->is_boolean()) {
        Fail(field, "expected true or false, got " + Describe(*json));
    }
    value = json->get<bool>();
}

void JsonRecord::Read(std::string_view field, std::string& value) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return;
    }
    if (!json->is_string()) {
        Fail(field, "expected a string, got " + Describe(*json));
    }
    value = json->get<std::string>();
}

Color JsonRecord::ParseColor(const nlohmann::json& json, const std::string& field) const {
    if (!json.is_array() || json.size() < 3 || json.size() > 4) {
        Fail(field, "expected a colour [r, g, b] or [r, g, b, a], got " + Describe(json));
    }
    Color color = Colors::White;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& component = json[i];
        if (!component.is_number() || component.get<double>() < 0.0 || component.get<double>() > 1.0) {
            Fail(field + "[" + std::to_string(i) + "]",
                 "expected a number from 0 to 1, got " + Describe(component));
        }
        color[static_cast<glm::length_t>(i)] = component.get<float>();
    }
    return color;
}

void JsonRecord::ReadNumbers(std::string_view field, std::span<float> numbers, std::string_view what) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return;
    }
    if (!json->is_array() || json->size() != numbers.size()) {
        Fail(field, "expected " + std::string(what) + ", got " + Describe(*json));
    }
    std::vector<float> read(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const nlohmann::json& component = (*json)[i];
        if (!component.is_number()) {
            Fail(std::string(field) + "[" + std::to_string(i) + "]",
                 "expected a number, got " + Describe(component));
        }
        read[i] = component.get<float>();
    }
    std::copy(read.begin(), read.end(), numbers.begin());
}

void JsonRecord::Read(std::string_view field, Color& value) {
    if (const nlohmann::json* json = Find(field)) {
        value = ParseColor(*json, std::string(field));
    }
}

void JsonRecord::Read(std::string_view field, std::vector<Color>& value) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return;
    }
    if (!json->is_array()) {
        Fail(field, "expected a list of colours, got " + Describe(*json));
    }
    std::vector<Color> colors;
    for (std::size_t i = 0; i < json->size(); ++i) {
        colors.push_back(ParseColor((*json)[i], std::string(field) + "[" + std::to_string(i) + "]"));
    }
    value = std::move(colors);
}

void JsonRecord::Read(std::string_view field, Vector3& value) {
    ReadNumbers(field, {&value.x, 3}, "a position [x, y, z]");
}

void JsonRecord::Read(std::string_view field, Vector2& value) {
    ReadNumbers(field, {&value.x, 2}, "a pair [a, b]");
}

std::optional<std::string> JsonRecord::ReadEnumeratorName(std::string_view field) {
    const bool present = object->contains(field);
    std::string name;
    Read(field, name);
    return present ? std::optional<std::string>(std::move(name)) : std::nullopt;
}

void JsonRecord::FailNotOneOf(std::string_view field, std::string_view kind, std::string_view name,
                              const std::vector<std::string>& allowedNames) const {
    Fail(field, "unknown " + std::string(kind) + " \"" + std::string(name) + "\"; expected one of " +
                    JoinNames(allowedNames));
}

std::vector<JsonRecord> JsonRecord::ReadRecords(std::string_view field) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return {};
    }
    if (!json->is_array()) {
        Fail(field, "expected an array of records, got " + Describe(*json));
    }
    std::vector<JsonRecord> records;
    records.reserve(json->size());
    for (std::size_t i = 0; i < json->size(); ++i) {
        const nlohmann::json& element = (*json)[i];
        std::string elementPath = FieldPath(field) + "[" + std::to_string(i) + "]";
        if (!element.is_object()) {
            throw ContentError(fileName, elementPath,
                               "expected a record (a JSON object), got " + Describe(element));
        }
        records.push_back(JsonRecord(fileName, element, std::move(elementPath)));
    }
    return records;
}

void JsonRecord::RefuseUnknownFields() const {
    for (const auto& [name, value] : object->items()) {
        if (name == NoteField) {
            if (!value.is_string()) {
                Fail(name, "a note must be a string, got " + Describe(value));
            }
            continue;
        }
        if (std::find(knownFields.begin(), knownFields.end(), name) == knownFields.end()) {
            Fail(name, "unknown field; the known fields here are " + JoinNames(knownFields) + " and \"" +
                           std::string(NoteField) + "\" for a note");
        }
    }
}

void JsonRecord::Fail(std::string_view field, std::string_view why) const {
    throw ContentError(fileName, FieldPath(field), why);
}

std::string JsonRecord::FieldPath(std::string_view field) const {
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

JsonFile::JsonFile(std::string fileName_, std::unique_ptr<nlohmann::json> document_)
    : fileName(std::move(fileName_)), document(std::move(document_)) {}

JsonFile::JsonFile(JsonFile&&) noexcept = default;
JsonFile& JsonFile::operator=(JsonFile&&) noexcept = default;
JsonFile::~JsonFile() = default;

JsonFile JsonFile::Load(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw ContentError(fileName, "", "no such file");
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream || !text) {
        throw ContentError(fileName, "", "the file cannot be read");
    }
    return Parse(text.str(), fileName);
}

JsonFile JsonFile::Parse(std::string_view text, std::string fileName) {
    // The parser keeps the last of two equal keys; a designer's copy-paste slip must not
    // silently win, so every open object remembers its keys.
    std::vector<std::set<std::string>> openObjects;
    const auto refuseRepeatedKeys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        switch (event) {
        case nlohmann::json::parse_event_t::object_start:
            openObjects.emplace_back();
            break;
        case nlohmann::json::parse_event_t::object_end:
            openObjects.pop_back();
            break;
        case nlohmann::json::parse_event_t::key:
            if (!openObjects.back().insert(parsed.get<std::string>()).second) {
                throw ContentError(fileName, "",
                                   "the field \"" + parsed.get<std::string>() +
                                       "\" appears twice in one record");
            }
            break;
        default:
            break;
        }
        return true;
    };
    try {
        auto document = std::make_unique<nlohmann::json>(nlohmann::json::parse(text, refuseRepeatedKeys));
        return JsonFile(std::move(fileName), std::move(document));
    } catch (const nlohmann::json::parse_error& error) {
        const std::size_t offset = error.byte == 0 ? 0 : error.byte - 1;
        throw ContentError(fileName + ":" + LineAndColumn(text, offset) + ": " + SyntaxErrorReason(error));
    }
}

JsonRecord JsonFile::Root() const {
    if (!document->is_object()) {
        throw ContentError(fileName, "",
                           "expected a JSON object at the top level, got " + Describe(*document));
    }
    return JsonRecord(fileName, *document, "");
}

} // namespace Engine
