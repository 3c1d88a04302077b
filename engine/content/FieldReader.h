#pragma once

#include "engine/content/JsonFile.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A value JsonRecord::Read takes as it is: a number, a flag, a text, a colour, a position, ...
template <class Value>
concept JsonFieldValue = requires(JsonRecord& record, std::string_view field, Value& value) {
    record.Read(field, value);
};

// A list of values JsonRecord::Read takes with its bound (a list of colours, ...).
template <class Value>
concept BoundedJsonFieldValue = requires(JsonRecord& record, std::string_view field, Value& value,
                                         const ContentBound& bound) {
    record.Read(field, value, bound);
};

// The visitor that reads a record's fields, as the record's Visit lists them, from a JSON
// record: each field under its name, in the order listed, which is also the order a refusal of
// an unknown field names the known ones in. The elements of a list of records, and a record
// nested in a field, are read by readElement(JsonRecord& element, Element& into), which applies
// that record's own rules.
template <class ReadElement>
class FieldReader {
public:
    FieldReader(JsonRecord& source, ReadElement elementReader) : record(source), readElement(elementReader) {}

    template <JsonFieldValue Value>
    void operator()(std::string_view field, Value& value) {
        record.Read(field, value);
    }

    // An enumerator, by its name; `values` are the allowed ones.
    template <class Enum, std::size_t N>
    void operator()(std::string_view field, Enum& value, const std::array<Enum, N>& values) {
        record.Read(field, value, values);
    }

    // A list of enumerators, by their names, refused beyond its bound.
    template <class Enum, std::size_t N>
    void operator()(std::string_view field, std::vector<Enum>& value, const std::array<Enum, N>& values,
                    const ContentBound& bound) {
        record.Read(field, value, values, bound);
    }

    // A list of values, refused beyond its bound.
    template <BoundedJsonFieldValue Value>
    void operator()(std::string_view field, Value& value, const ContentBound& bound) {
        record.Read(field, value, bound);
    }

    // A list of records, refused beyond its bound before any of it is read.
    template <class Element>
    requires(!BoundedJsonFieldValue<std::vector<Element>>) void
    operator()(std::string_view field, std::vector<Element>& list, const ContentBound& bound) {
        for (JsonRecord& element : record.ReadRecords(field, bound)) {
            readElement(element, list.emplace_back());
        }
    }

    // A record nested in a field; left as it is when the field is absent.
    template <class Nested>
    requires(!JsonFieldValue<Nested>) void operator()(std::string_view field, Nested& nested) {
        if (std::optional<JsonRecord> inner = record.ReadRecord(field)) {
            readElement(*inner, nested);
        }
    }

private:
    JsonRecord& record;
    ReadElement readElement;
};

// Reads the fields into's Visit lists from source, its nested records and lists of records
// with readElement, and then refuses every field the Visit does not list.
template <class Record, class ReadElement>
void ReadListedFields(JsonRecord& source, Record& into, ReadElement readElement) {
    FieldReader reader(source, readElement);
    Visit(into, reader);
    source.RefuseUnknownFields();
}

// Reads a record through its Visit and then checks it with check(record, into), the record's
// rules beyond the kinds of its values; each nested record and element of a list of records
// alike, before the record holding it is checked.
template <class CheckRecord>
class CheckedReader {
public:
    explicit CheckedReader(CheckRecord checkRecord) : check(checkRecord) {}

    template <class Record>
    void operator()(JsonRecord& record, Record& into) const {
        ReadListedFields(record, into, *this);
        check(std::as_const(record), std::as_const(into));
    }

private:
    CheckRecord check;
};

template <class Record, class CheckRecord>
void ReadChecked(JsonRecord& record, Record& into, CheckRecord check) {
    const CheckedReader<CheckRecord> reader(check);
    reader(record, into);
}

} // namespace Engine
