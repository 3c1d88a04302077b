/*
 * Reads JSON records into plain structs through Visit functions that name each field once, and
 * checks the values and the refusals. Read parses the text and lets a FieldReader visit the Heap;
 * for each entry of the stones list the reader calls ReadStone, which repeats the same steps on
 * that entry's record. Unknown fields are refused after the visit, because visiting is what makes
 * a field known.
 */
#include "engine/content/FieldReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Engine {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

enum class Shape { Round, Square };
// These are the spellings used in the JSON and in the list of expected names.
std::string ToString(Shape shape) {
    return shape == Shape::Round ? "Round" : "Square";
}
// The order here is the order in which a refusal lists the names.
constexpr std::array<Shape, 2> AllShapes{Shape::Round, Shape::Square};

struct Stone {
    Shape shape = Shape::Round;
    Vector3 at{0.0f};
    std::string path; // where the element reader found it
};

struct Heap {
    int32_t size = 3;
    std::vector<Color> tints;
    std::vector<Stone> stones;
    bool loose = false;
};

// The order of the visits is also the order of the field names in an unknown-field message.
template <class Visitor>
void Visit(Stone& stone, Visitor& visit) {
    visit("shape", stone.shape, AllShapes);
    visit("at", stone.at);
}

constexpr ContentBound TintsBound{4, "tints"};
constexpr ContentBound StonesBound{3, "stones"};

template <class Visitor>
void Visit(Heap& heap, Visitor& visit) {
    visit("size", heap.size);
    visit("tints", heap.tints, TintsBound);
    visit("stones", heap.stones, StonesBound);
    visit("loose", heap.loose);
}

struct ReadStone {
    void operator()(JsonRecord& record, Stone& into) const {
        // Passing itself on gives the inner reader an element reader too, although a Stone has no
        // list of records.
        FieldReader reader(record, *this);
        Visit(into, reader);
        // Each record has to check its own fields: the check on the root does not stand in for
        // those of its entries.
        record.RefuseUnknownFields();
        into.path = record.Path();
    }
};

Heap Read(std::string_view text) {
    const JsonFile file = JsonFile::Parse(text, "heap.json");
    JsonRecord root = file.Root();
    Heap heap;
    FieldReader reader(root, ReadStone{});
    Visit(heap, reader);
    root.RefuseUnknownFields();
    return heap;
}

TEST(FieldReaderTest, ReadsEveryVisitedFieldAndLeavesAbsentOnesAtTheirDefaults) {
    const Heap heap = Read(R"({"tints": [[1, 0, 0]], "loose": true,
                               "stones": [{"shape": "Square", "at": [1, 2, 3]}, {}]})");
    // The text has no size, so the default of 3 remains; likewise the empty second stone stays
    // Round.
    EXPECT_EQ(heap.size, 3);
    ASSERT_EQ(heap.tints.size(), 1u);
    EXPECT_EQ(heap.tints[0], (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(heap.loose);
    ASSERT_EQ(heap.stones.size(), 2u);
    EXPECT_EQ(heap.stones[0].shape, Shape::Square);
    EXPECT_EQ(heap.stones[0].at, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(heap.stones[0].path, "stones[0]");
    EXPECT_EQ(heap.stones[1].shape, Shape::Round);
    EXPECT_EQ(heap.stones[1].path, "stones[1]");
}

TEST(FieldReaderTest, RefusalsNameTheFieldsInTheOrderVisitLists) {
    struct Case {
        const char* text;
        const char* message;
    };
    // In the last case the fourth stone also has a bad shape, but the count is refused first,
    // before any entry is read.
    const Case cases[] = {
        {R"({"sise": 4})", "heap.json: sise: unknown field; the known fields here are size, tints, stones, "
                           "loose and \"_about\" for a note"},
        {R"({"stones": [{"shape": "Oval"}]})",
         "heap.json: stones[0].shape: unknown name \"Oval\"; expected one of Round, Square"},
        {R"({"stones": [{"at": [1, 2]}]})",
         "heap.json: stones[0].at: expected a position [x, y, z], got an array"},
        {R"({"stones": 2})", "heap.json: stones: expected an array of records, got number 2"},
        {R"({"stones": [{}, {}, {}, {"shape": "Oval"}]})",
         "heap.json: stones: 4 entries are above the bound of 3 stones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THAT([&] { Read(c.text); }, ThrowsMessage<ContentError>(StrEq(c.message)));
    }
}

} // namespace
} // namespace Engine
