/*
 * Parses JSON text into a document held on the heap and lets callers read it as records whose
 * fields are checked for type and range. Load reads the file and passes its text to Parse, Root
 * wraps the top-level object in a JsonRecord, and ReadRecord and ReadRecords hand out nested ones
 * that point into the same document. Each lookup through Find also notes the field name in the
 * record, so RefuseUnknownFields gives a right answer only after the last read. Refusals are
 * thrown as ContentError with the file name and the place, and the quoting mode given at load time
 * travels with each record to decide whether messages may show values.
 */
#include "engine/content/JsonFile.h"

#include "engine/core/TextExcerpt.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <limits>
#include <new>
#include <set>
#include <span>
#include <system_error>

namespace Engine {
namespace {

// FieldNames leaves this field out, and RefuseUnknownFields accepts it without a read as long as
// it holds a string.
constexpr std::string_view NoteField = "_about";

// "string \"fast\"", "number 15.5", "an array", ...: what a designer wrote instead; "a string",
// "a number", ... when values are withheld.
std::string DescribeValue(const nlohmann::json& value, ValueQuoting quoting) {
    // Arrays and objects are named by kind only, in both quoting modes, so a message never carries
    // a whole nested structure.
    if (value.is_structured()) {
        return std::string("an ") + value.type_name();
    }
    if (quoting == ValueQuoting::Withhold) {
        return value.is_null() ? std::string("null") : std::string("a ") + value.type_name();
    }
    // The replace handler makes dump substitute invalid UTF-8; the default handler would throw in
    // the middle of building an error message.
    return std::string(value.type_name()) + " " +
           Excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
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
    // A parser that stops at the end of the input can report a place past the last byte; that is
    // shown as the position just after the text.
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
    // Continuation bytes are taken off the byte count: after a two-byte character at the start of
    // a line, lineText has 2 bytes, 1 of them a continuation, so the column is 1 + 2 - 1 = 2.
    const std::size_t column = 1 + lineText.size() - static_cast<std::size_t>(continuationBytes);
    return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's own wording without its id and its position prefix; without the text it read
// last when values are withheld, as that can be part of one.
std::string SyntaxErrorReason(const nlohmann::json::parse_error& error, ValueQuoting quoting) {
    const std::string message = error.what();
    // The search is for the words with a space, which skips the id in front, as that spells them
    // with an underscore. The first ": " after them ends the position prefix; if either is
    // missing, the whole message is kept.
    const std::size_t start = message.find("parse error");
    const std::size_t colon = start == std::string::npos ? std::string::npos : message.find(": ", start);
    std::string reason = colon == std::string::npos ? message : message.substr(colon + 2);
    if (quoting == ValueQuoting::Withhold) {
        // When the marker is absent, find returns npos and substr keeps the whole reason. When it
        // is present, everything after it goes too, including any list of expected tokens.
        reason = reason.substr(0, reason.find("; last read:"));
    }
    return reason;
}

// The place and text of the token the parser stopped at.
struct RefusedToken {
    std::size_t offset = 0;
    std::string text;
};

// Parses again with a reader that keeps nothing but where the parser gave up.
RefusedToken FindRefusedToken(std::string_view text) {
    // The handlers for values return true so that the parse runs on to the same token that stopped
    // the first one; only parse_error stores anything.
    struct Locator final : nlohmann::json::json_sax_t {
        RefusedToken found;
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t position, const std::string& token,
                         const nlohmann::json::exception&) override {
            // The position is just past the token.
            found = {position >= token.size() ? position - token.size() : 0, token};
            return false;
        }
    };
    Locator locator;
    // The result is not needed: what matters is what parse_error left in the locator, which stays
    // at offset 0 with no text if it was not called.
    nlohmann::json::sax_parse(text, &locator);
    return locator.found;
}

} // namespace

// Keeps the address of the object, not a copy, so the object must belong to a document that
// outlives the record.
JsonRecord::JsonRecord(std::string fileName_, const nlohmann::json& object_, std::string path_,
                       ValueQuoting quoting_)
    : fileName(std::move(fileName_)), object(&object_), path(std::move(path_)), quoting(quoting_) {}

std::string JsonRecord::Describe(const nlohmann::json& value) const {
    return DescribeValue(value, quoting);
}

std::string JsonRecord::ShowNumber(const nlohmann::json& value) const {
    return quoting == ValueQuoting::Quote ? value.dump() : "the number";
}

const nlohmann::json* JsonRecord::Find(std::string_view field) {
    // The name is noted before the lookup, so an optional field that is absent still appears in
    // the list of known fields that RefuseUnknownFields prints.
    knownFields.emplace_back(field);
    const auto found = object->find(field);
    return found == object->end() ? nullptr : &*found;
}

bool JsonRecord::Has(std::string_view field) const {
    // Since nothing is noted here, a field that is only tested with Has is still refused as
    // unknown later.
    return object->contains(field);
}

void JsonRecord::Read(std::string_view field, int32_t& value) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return;
    }
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    // The test goes by how the number was parsed, not by its value: 5 passes, while 5.0 is stored
    // as floating point and is refused.
    if (!json->is_number_integer()) {
        Fail(field, "expected a whole number, got " + Describe(*json));
    }
    // Unsigned values must be compared as unsigned. Read as int64_t, 18446744073709551615 would
    // turn into -1 and pass the range check.
    const bool inRange = json->is_number_unsigned()
                             ? json->get<uint64_t>() <= uint64_t{highest}
                             : json->get<int64_t>() >= lowest && json->get<int64_t>() <= highest;
    if (!inRange) {
        Fail(field, ShowNumber(*json) + " is out of range for a 32-bit integer (" + std::to_string(lowest) +
                        " .. " + std::to_string(highest) + ")");
    }
    // Fail does not return, so the value is known to fit here and the cast loses nothing.
    value = static_cast<int32_t>(json->get<int64_t>());
}

void JsonRecord::Read(std::string_view field, float& value) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return;
    }
    value = ParseNumber(*json, std::string(field));
}

// The field may carry an index, such as "size[1]" from ReadNumbers, so that the message points at
// the exact entry.
float JsonRecord::ParseNumber(const nlohmann::json& json, const std::string& field) const {
    if (!json.is_number()) {
        Fail(field, "expected a number, got " + Describe(json));
    }
    const double number = json.get<double>();
    // Written as a negated comparison so that NaN, which compares false with everything, would be
    // refused too. The limit itself is accepted, and the check is done on the double before it is
    // narrowed to float.
    if (!(std::abs(number) <= LargestNumber)) {
        // Going through an integer prints the limit as 1000000, without the six decimals to_string
        // adds to a double.
        const std::string largest = std::to_string(static_cast<int64_t>(LargestNumber));
        Fail(field, ShowNumber(json) + " is out of range for a number (-" + largest + " .. " + largest + ")");
    }
    return static_cast<float>(number);
}

void JsonRecord::Read(std::string_view field, bool& value) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return;
    }
    // Nothing is converted: 0, 1 and "true" are refused.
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
    // The starting colour supplies the alpha when the array has three entries; the loop overwrites
    // the other components in either case.
    Color color = Colors::White;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& component = json[i];
        // The type test has to come first, because get<double> throws the library's own exception
        // on a value such as a string, and the message would then lack the file and field.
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
    // The size of the span sets the exact length the array must have, so both shorter and longer
    // arrays are refused.
    if (!json->is_array() || json->size() != numbers.size()) {
        Fail(field, "expected " + std::string(what) + ", got " + Describe(*json));
    }
    // Numbers are gathered here first, so if the third of three is refused the caller's first two
    // have not already been overwritten.
    std::vector<float> read(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        read[i] = ParseNumber((*json)[i], std::string(field) + "[" + std::to_string(i) + "]");
    }
    std::copy(read.begin(), read.end(), numbers.begin());
}

void JsonRecord::Read(std::string_view field, Color& value) {
    if (const nlohmann::json* json = Find(field)) {
        value = ParseColor(*json, std::string(field));
    }
}

void JsonRecord::Read(std::string_view field, std::vector<Color>& value, const ContentBound& bound) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return;
    }
    if (!json->is_array()) {
        Fail(field, "expected a list of colours, got " + Describe(*json));
    }
    // The length is checked before the loop, so an overlong list costs no parsing of its entries.
    RefuseLongList(field, json->size(), bound);
    std::vector<Color> colors;
    for (std::size_t i = 0; i < json->size(); ++i) {
        colors.push_back(ParseColor((*json)[i], std::string(field) + "[" + std::to_string(i) + "]"));
    }
    // Assigned only once every colour has passed; a refusal partway leaves the caller's list as it
    // was.
    value = std::move(colors);
}

void JsonRecord::Read(std::string_view field, Vector3& value) {
    // The span starts at x and covers three floats, so this relies on x, y and z lying next to
    // each other in memory in that order.
    ReadNumbers(field, {&value.x, 3}, "a position [x, y, z]");
}

void JsonRecord::Read(std::string_view field, Vector2& value) {
    ReadNumbers(field, {&value.x, 2}, "a pair [a, b]");
}

std::optional<std::string> JsonRecord::ReadEnumeratorName(std::string_view field) {
    // The presence is asked separately because Read leaves name empty for an absent field, which
    // would look the same as a field holding an empty string.
    const bool present = object->contains(field);
    std::string name;
    Read(field, name);
    return present ? std::optional<std::string>(std::move(name)) : std::nullopt;
}

std::optional<std::vector<std::string>> JsonRecord::ReadEnumeratorNames(std::string_view field,
                                                                        const ContentBound& bound) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return std::nullopt;
    }
    if (!json->is_array()) {
        Fail(field, "expected a list of names, got " + Describe(*json));
    }
    // This only checks length and that entries are strings; matching each name against the allowed
    // enumerators is left to the Read template that calls it.
    RefuseLongList(field, json->size(), bound);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < json->size(); ++i) {
        const nlohmann::json& element = (*json)[i];
        const std::string elementField = std::string(field) + "[" + std::to_string(i) + "]";
        if (!element.is_string()) {
            Fail(elementField, "expected a name, got " + Describe(element));
        }
        names.push_back(element.get<std::string>());
    }
    return names;
}

void JsonRecord::FailNotOneOf(std::string_view field, std::string_view kind, std::string_view name,
                              const std::vector<std::string>& allowedNames) const {
    // When values are withheld the refused name is dropped but the allowed names are still listed,
    // as they come from the program and not from the file.
    const std::string given = quoting == ValueQuoting::Quote ? " \"" + Excerpt(name) + "\"" : "";
    Fail(field, "unknown " + std::string(kind) + given + "; expected one of " + JoinNames(allowedNames));
}

std::optional<JsonRecord> JsonRecord::ReadRecord(std::string_view field) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return std::nullopt;
    }
    if (!json->is_object()) {
        Fail(field, "expected a record (a JSON object), got " + Describe(*json));
    }
    // The child starts with its own empty list of known fields, so RefuseUnknownFields on the
    // parent does not look inside it; it has to be called on the child as well.
    return JsonRecord(fileName, *json, FieldPath(field), quoting);
}

std::vector<JsonRecord> JsonRecord::ReadRecords(std::string_view field, const ContentBound& bound) {
    const nlohmann::json* json = Find(field);
    if (json == nullptr) {
        return {};
    }
    if (!json->is_array()) {
        Fail(field, "expected an array of records, got " + Describe(*json));
    }
    RefuseLongList(field, json->size(), bound);
    std::vector<JsonRecord> records;
    records.reserve(json->size());
    for (std::size_t i = 0; i < json->size(); ++i) {
        const nlohmann::json& element = (*json)[i];
        // For a record at "levels[2]", the field "platforms" and i = 0, this gives
        // "levels[2].platforms[0]".
        std::string elementPath = FieldPath(field) + "[" + std::to_string(i) + "]";
        if (!element.is_object()) {
            // Thrown directly because elementPath is already the full path; Fail would put this
            // record's path in front of it a second time.
            throw ContentError(fileName, elementPath,
                               "expected a record (a JSON object), got " + Describe(element));
        }
        records.push_back(JsonRecord(fileName, element, std::move(elementPath), quoting));
    }
    return records;
}

std::vector<std::string> JsonRecord::FieldNames(const ContentBound& bound) const {
    std::vector<std::string> names;
    // Listing names does not mark them as known, so the caller still has to read each one before
    // calling RefuseUnknownFields.
    for (const auto& [name, value] : object->items()) {
        if (name != NoteField) {
            names.push_back(name);
        }
    }
    // Compared after the loop, so a note does not count towards the bound.
    if (names.size() > static_cast<uint64_t>(bound.most)) {
        throw ContentError(fileName, path,
                           std::to_string(names.size()) + " fields are " + AboveTheBound(bound));
    }
    return names;
}

void JsonRecord::RefuseUnknownFields() const {
    for (const auto& [name, value] : object->items()) {
        if (name == NoteField) {
            // A note is never fetched through Find, so this is where its type is checked.
            if (!value.is_string()) {
                Fail(name, "a note must be a string, got " + Describe(value));
            }
            continue;
        }
        if (std::find(knownFields.begin(), knownFields.end(), name) == knownFields.end()) {
            // The unknown name comes from the file and may be of any length, so an excerpt of it
            // stands in the path.
            Fail(Excerpt(name), "unknown field; the known fields here are " + JoinNames(knownFields) +
                                    " and \"" + std::string(NoteField) + "\" for a note");
        }
    }
}

void JsonRecord::Fail(std::string_view field, std::string_view why) const {
    // Puts the record's path in front of the field, so callers pass a name relative to this record
    // and not a full path.
    throw ContentError(fileName, FieldPath(field), why);
}

void JsonRecord::RefuseAbove(std::string_view field, int64_t count, const ContentBound& bound) const {
    if (count > bound.most) {
        Fail(field, std::to_string(count) + " is " + AboveTheBound(bound));
    }
}

void JsonRecord::RefuseLongList(std::string_view field, std::size_t length, const ContentBound& bound) const {
    if (length > static_cast<uint64_t>(bound.most)) {
        Fail(field, std::to_string(length) + " entries are " + AboveTheBound(bound));
    }
}

std::string JsonRecord::FieldPath(std::string_view field) const {
    // In the record "levels[2]" the field "name" becomes "levels[2].name"; at the top level, where
    // the path is empty, it stays "name" with no leading dot.
    return path.empty() ? std::string(field) : path + "." + std::string(field);
}

JsonFile::JsonFile(std::string fileName_, std::unique_ptr<nlohmann::json> document_, ValueQuoting quoting_)
    : fileName(std::move(fileName_)), quoting(quoting_), document(std::move(document_)) {}

// These are defaulted here and not in the header because the header only has a forward declaration
// of the JSON type, and unique_ptr needs the complete type to delete it.
JsonFile::JsonFile(JsonFile&&) noexcept = default;
JsonFile& JsonFile::operator=(JsonFile&&) noexcept = default;
JsonFile::~JsonFile() = default;

JsonFile JsonFile::Load(const std::filesystem::path& file, ValueQuoting quoting) {
    const std::string fileName = Excerpt(file.string(), LongExcerptCharacters);
    const std::string text = ReadContentFile(file, fileName);
    // These four characters are the whitespace JSON allows, so a file of blank lines is reported
    // as empty and not as a syntax error at its end.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        throw ContentError(fileName, "", "empty file");
    }
    // The text may go when Load returns, since the parsed document holds its own copies of the
    // strings.
    return Parse(text, fileName, quoting);
}

JsonFile JsonFile::Parse(std::string_view text, std::string fileName, ValueQuoting quoting) {
    // The parser keeps the last of two equal keys; a designer's copy-paste slip must not
    // silently win, so every open object remembers its keys.
    std::vector<std::set<std::string>> openObjects;
    // The sets form a stack with one entry per open object, so only keys of the same object are
    // compared: {"a": {"a": 1}} is accepted, while {"a": 1, "a": 2} is refused at the second key.
    const auto refuseRepeatedKeys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        switch (event) {
        case nlohmann::json::parse_event_t::object_start:
            openObjects.emplace_back();
            break;
        case nlohmann::json::parse_event_t::object_end:
            openObjects.pop_back();
            break;
        case nlohmann::json::parse_event_t::key:
            // For a key event, parsed holds the key itself; insert reports false in second when
            // the key is already in the innermost set.
            if (!openObjects.back().insert(parsed.get<std::string>()).second) {
                throw ContentError(fileName, "",
                                   "the field \"" + Excerpt(parsed.get<std::string>()) +
                                       "\" appears twice in one record");
            }
            break;
        default:
            break;
        }
        // Returning false would make the parser drop the value from the document.
        return true;
    };
    try {
        // Building the document comes before fileName is moved from, as the callback and the
        // handlers below still need the name when parsing fails.
        auto document = std::make_unique<nlohmann::json>(nlohmann::json::parse(text, refuseRepeatedKeys));
        return JsonFile(std::move(fileName), std::move(document), quoting);
    } catch (const nlohmann::json::parse_error& error) {
        // The parser counts bytes from 1, so byte 5 is offset 4; 0 is kept as it is because
        // subtracting from it would wrap round to a huge offset.
        const std::size_t offset = error.byte == 0 ? 0 : error.byte - 1;
        throw ContentError(fileName + ":" + LineAndColumn(text, offset) + ": " +
                           Excerpt(SyntaxErrorReason(error, quoting), LongExcerptCharacters));
    } catch (const nlohmann::json::exception&) {
        // A number too large for a double; the parser reports it without a place.
        const RefusedToken token = FindRefusedToken(text);
        const std::string number =
            quoting == ValueQuoting::Quote ? "the number " + Excerpt(token.text) : "a number";
        throw ContentError(fileName + ":" + LineAndColumn(text, token.offset) + ": " + number +
                           " is out of range");
    } catch (const std::bad_alloc&) {
        // Turned into a ContentError so that a document too big for memory is reported with its
        // file name, like other refusals.
        throw ContentError(fileName, "", "out of memory while reading it");
    }
}

JsonRecord JsonFile::Root() const {
    if (!document->is_object()) {
        throw ContentError(fileName, "",
                           "expected a JSON object at the top level, got " +
                               DescribeValue(*document, quoting));
    }
    // Each call returns a fresh record with no known fields, so reads made through one root record
    // do not count for another.
    return JsonRecord(fileName, *document, "", quoting);
}

} // namespace Engine
