#pragma once

#include "engine/content/ContentBound.h"
#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A number as the content is written: a whole one as a whole number, any other as the shortest
// decimal that reads back as the same float (2.1, not 2.0999999046325684).
nlohmann::ordered_json WrittenNumber(float value);

// The visitor that writes a record's fields, as the record's Visit lists them, into a JSON
// object: each field under its name, in the order listed, in the form the content reader
// takes it. The elements of a list of records, and a record nested in a field, are written by
// writeElement(const Element&), which returns the element's object.
template <class WriteElement>
class FieldWriter {
public:
    FieldWriter(nlohmann::ordered_json& target, WriteElement elementWriter)
        : object(target), writeElement(elementWriter) {}

    void operator()(std::string_view field, const int32_t& value) { Put(field, value); }
    void operator()(std::string_view field, const float& value) { Put(field, WrittenNumber(value)); }
    void operator()(std::string_view field, const bool& value) { Put(field, value); }
    void operator()(std::string_view field, const std::string& value) { Put(field, value); }
    void operator()(std::string_view field, const Color& value) { Put(field, Written(value)); }
    void operator()(std::string_view field, const Vector3& value) {
        Put(field, nlohmann::ordered_json::array(
                       {WrittenNumber(value.x), WrittenNumber(value.y), WrittenNumber(value.z)}));
    }
    void operator()(std::string_view field, const Vector2& value) {
        Put(field, nlohmann::ordered_json::array({WrittenNumber(value.x), WrittenNumber(value.y)}));
    }
    void operator()(std::string_view field, const std::vector<Color>& value, const ContentBound&) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Color& color : value) {
            list.push_back(Written(color));
        }
        Put(field, std::move(list));
    }

    // An enumerator, by its name.
    template <class Enum, std::size_t N>
    void operator()(std::string_view field, const Enum& value, const std::array<Enum, N>&) {
        Put(field, std::string(ToString(value)));
    }

    // A list of enumerators, by their names.
    template <class Enum, std::size_t N>
    void operator()(std::string_view field, const std::vector<Enum>& value, const std::array<Enum, N>&,
                    const ContentBound&) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Enum enumerator : value) {
            list.push_back(std::string(ToString(enumerator)));
        }
        Put(field, std::move(list));
    }

    // A list of records.
    template <class Element>
    void operator()(std::string_view field, const std::vector<Element>& list, const ContentBound&) {
        nlohmann::ordered_json written = nlohmann::ordered_json::array();
        for (const Element& element : list) {
            written.push_back(writeElement(element));
        }
        Put(field, std::move(written));
    }

    // A record nested in a field.
    template <class Nested>
    void operator()(std::string_view field, const Nested& nested) {
        Put(field, writeElement(nested));
    }

private:
    void Put(std::string_view field, nlohmann::ordered_json value) {
        object[std::string(field)] = std::move(value);
    }

    // [r, g, b], with the alpha only when it is not 1, as the reader takes it.
    static nlohmann::ordered_json Written(const Color& color) {
        nlohmann::ordered_json components = nlohmann::ordered_json::array(
            {WrittenNumber(color.r), WrittenNumber(color.g), WrittenNumber(color.b)});
        if (color.a != 1.0f) {
            components.push_back(WrittenNumber(color.a));
        }
        return components;
    }

    nlohmann::ordered_json& object;
    WriteElement writeElement;
};

// Every field the record's Visit lists, defaults and all.
template <class Record, class WriteElement>
nlohmann::ordered_json WriteEveryField(const Record& record, WriteElement writeElement) {
    // Visit lists the fields of a record it may change; the writer changes nothing.
    Record copy = record;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    FieldWriter writer(object, writeElement);
    Visit(copy, writer);
    return object;
}

// The record as a designer writes it: the fields left at the defaults a fresh record has are
// left out, but for those named in alwaysWritten, the ones that say what the record is.
template <class Record, class WriteElement>
nlohmann::ordered_json WriteRecord(const Record& record, WriteElement writeElement,
                                   std::initializer_list<std::string_view> alwaysWritten = {}) {
    nlohmann::ordered_json object = WriteEveryField(record, writeElement);
    const nlohmann::ordered_json defaults = WriteEveryField(Record{}, writeElement);
    for (const auto& [field, value] : defaults.items()) {
        const bool always =
            std::find(alwaysWritten.begin(), alwaysWritten.end(), field) != alwaysWritten.end();
        if (!always && object.at(field) == value) {
            object.erase(field);
        }
    }
    return object;
}

// Writes `now` over `written`, the JSON that was read as `was` (both as the writer writes them),
// changing only what differs, so that a change shows in a diff as no more than what was
// changed: a value that is the same keeps its text, a record that changed keeps the fields
// the writer does not write (a note) and is written field by field, and a list element by
// element, its elements matched by their place. A field the writer no longer writes is taken
// out; a new one is added after the others.
void WriteChangedValues(nlohmann::ordered_json& written, const nlohmann::ordered_json& was,
                        const nlohmann::ordered_json& now);

// Writes the record `now` over `object`, the record read as `before`, as WriteChangedValues does.
template <class Record, class WriteElement>
void WriteChanges(nlohmann::ordered_json& object, const Record& before, const Record& now,
                  WriteElement writeElement) {
    WriteChangedValues(object, WriteEveryField(before, writeElement), WriteEveryField(now, writeElement));
}

} // namespace Engine
