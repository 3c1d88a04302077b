#pragma once

#include "engine/content/ContentBound.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFileRead.h"
#include "engine/math/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Every number the content gives (whole numbers aside, which fit in 32 bits) lies within
// ±LargestNumber, so that sums and products of content values stay finite.
inline constexpr double LargestNumber = 1e6;

// What a refusal may show of the file. Content messages quote the value they refuse ("got
// string \"fast\""); a file that holds secrets, such as access codes, withholds every value and
// says only what kind it was ("got a string") and where a syntax error stands.
enum class ValueQuoting { Quote, Withhold };

// One JSON object of an authored file, read as a record with named fields. Every complaint
// names the file, the record's path (e.g. "levels[2].platforms[0]") and the field, and says
// why. A record points into its JsonFile, which must outlive it.
class JsonRecord {
public:
    // Where the record sits in its file, e.g. "levels[2]"; empty for the top level.
    const std::string& Path() const { return path; }

    // Whether the record gives the field (it is not marked as read).
    bool Has(std::string_view field) const;

    // Each Read leaves `value` (the record's default) untouched when the field is absent and
    // otherwise replaces it, or throws ContentError when the field does not hold that kind of value.
    void Read(std::string_view field, int32_t& value);
    // Any number, whole or with a fraction, within ±LargestNumber.
    void Read(std::string_view field, float& value);
    void Read(std::string_view field, bool& value);
    void Read(std::string_view field, std::string& value);
    // A colour is [r, g, b] or [r, g, b, a], every component from 0 to 1; alpha is 1 when left out.
    void Read(std::string_view field, Color& value);
    // A list of colours, each as above, no longer than the bound.
    void Read(std::string_view field, std::vector<Color>& value, const ContentBound& bound);
    // A position is [x, y, z].
    void Read(std::string_view field, Vector3& value);
    // A pair of numbers [a, b], e.g. a range.
    void Read(std::string_view field, Vector2& value);
    // An enumerator is written as its name; `values` lists the allowed enumerators, whose names
    // come from a ToString found next to the enumeration.
    template <typename Enum, std::size_t N>
    void Read(std::string_view field, Enum& value, const std::array<Enum, N>& values);
    // A list of enumerator names, each one of `values`, no longer than the bound.
    template <typename Enum, std::size_t N>
    void Read(std::string_view field, std::vector<Enum>& value, const std::array<Enum, N>& values,
              const ContentBound& bound);

    // The names of the record's fields (the note aside), in name order: for a record whose
    // fields are named by the designer, e.g. a palette. Refused above the bound.
    std::vector<std::string> FieldNames(const ContentBound& bound) const;

    // The record of an object field, with the path FIELD; nothing when it is absent.
    std::optional<JsonRecord> ReadRecord(std::string_view field);
    // The records of an array field, with paths FIELD[0], FIELD[1], ...; none when it is absent.
    // A list longer than the bound is refused before any of it is read.
    std::vector<JsonRecord> ReadRecords(std::string_view field, const ContentBound& bound);

    // Call after the last Read: refuses every field that was not read, so that a misspelt field
    // is not silently left at its default. A text note "_about" is allowed in every record.
    void RefuseUnknownFields() const;

    // Refuses a value that was read fine but breaks a rule of the content.
    [[noreturn]] void Fail(std::string_view field, std::string_view why) const;
    // Refuses a count above the bound, naming the bound.
    void RefuseAbove(std::string_view field, int64_t count, const ContentBound& bound) const;
    // Refuses a name that is not one of allowedNames, as "unknown KIND \"NAME\"; expected one
    // of A, B, ...".
    [[noreturn]] void FailNotOneOf(std::string_view field, std::string_view kind, std::string_view name,
                                   const std::vector<std::string>& allowedNames) const;

private:
    friend class JsonFile;
    JsonRecord(std::string fileName, const nlohmann::json& object, std::string path, ValueQuoting quoting);

    // The field's value, or null when absent. Marks the field as known either way.
    const nlohmann::json* Find(std::string_view field);
    std::optional<std::string> ReadEnumeratorName(std::string_view field);
    // The names of a list field; nothing when it is absent.
    std::optional<std::vector<std::string>> ReadEnumeratorNames(std::string_view field,
                                                                const ContentBound& bound);
    Color ParseColor(const nlohmann::json& json, const std::string& field) const;
    void RefuseLongList(std::string_view field, std::size_t length, const ContentBound& bound) const;
    // A number within ±LargestNumber.
    float ParseNumber(const nlohmann::json& json, const std::string& field) const;
    // Reads a fixed-length array of numbers; `numbers` is left untouched on refusal.
    void ReadNumbers(std::string_view field, std::span<float> numbers, std::string_view what);
    std::string FieldPath(std::string_view field) const;
    // "string \"fast\"", or "a string" when values are withheld.
    std::string Describe(const nlohmann::json& value) const;
    // The number as written, or "the number" when values are withheld.
    std::string ShowNumber(const nlohmann::json& value) const;

    std::string fileName;
    const nlohmann::json* object;
    std::string path;
    ValueQuoting quoting;
    std::vector<std::string> knownFields;
};

// An authored JSON file, parsed whole. Malformed JSON is refused as "FILE:LINE:COLUMN: why",
// and so is an object that names one field twice.
class JsonFile {
public:
    // Throws ContentError naming the file and saying what is wrong when it is missing, a
    // folder or a special file, unreadable, empty, larger than LargestFileBytes or malformed.
    static JsonFile Load(const std::filesystem::path& file, ValueQuoting quoting = ValueQuoting::Quote);
    // Parses text; `fileName` is only used in messages.
    static JsonFile Parse(std::string_view text, std::string fileName,
                          ValueQuoting quoting = ValueQuoting::Quote);

    JsonFile(JsonFile&&) noexcept;
    JsonFile& operator=(JsonFile&&) noexcept;
    ~JsonFile();

    const std::string& FileName() const { return fileName; }

    // The top-level object; refused when the file holds anything else.
    JsonRecord Root() const;

private:
    JsonFile(std::string fileName, std::unique_ptr<nlohmann::json> document, ValueQuoting quoting);

    std::string fileName;
    ValueQuoting quoting;
    // On the heap so that records keep pointing at it when the file object moves.
    std::unique_ptr<nlohmann::json> document;
};

template <typename Enum, std::size_t N>
void JsonRecord::Read(std::string_view field, Enum& value, const std::array<Enum, N>& values) {
    const std::optional<std::string> name = ReadEnumeratorName(field);
    if (!name) {
        return;
    }
    std::vector<std::string> allowedNames;
    for (const Enum candidate : values) {
        std::string candidateName(ToString(candidate));
        if (candidateName == *name) {
            value = candidate;
            return;
        }
        allowedNames.push_back(std::move(candidateName));
    }
    FailNotOneOf(field, "name", *name, allowedNames);
}

template <typename Enum, std::size_t N>
void JsonRecord::Read(std::string_view field, std::vector<Enum>& value, const std::array<Enum, N>& values,
                      const ContentBound& bound) {
    const std::optional<std::vector<std::string>> names = ReadEnumeratorNames(field, bound);
    if (!names) {
        return;
    }
    std::vector<Enum> read;
    for (std::size_t i = 0; i < names->size(); ++i) {
        std::vector<std::string> allowedNames;
        for (const Enum candidate : values) {
            std::string candidateName(ToString(candidate));
            if (candidateName == (*names)[i]) {
                read.push_back(candidate);
                break;
            }
            allowedNames.push_back(std::move(candidateName));
        }
        if (read.size() != i + 1) {
            FailNotOneOf(std::string(field) + "[" + std::to_string(i) + "]", "name", (*names)[i],
                         allowedNames);
        }
    }
    value = std::move(read);
}

} // namespace Engine
