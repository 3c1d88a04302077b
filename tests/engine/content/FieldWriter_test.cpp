/*
 * Checks that records are written as JSON with their default values left out, and that a change is
 * put into existing JSON without touching the rest. Stone and Heap each have one Visit function
 * that names their fields, and reading and writing both go through it. Read starts from a default
 * Heap, which is what lets a field missing from the text come back with its default. WriteStone
 * and ReadStone handle the list elements.
 */
#include "engine/content/FieldWriter.h"

#include "engine/content/FieldReader.h"
#include "engine/content/JsonFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

enum class Shape { Round, Square };
constexpr std::array<Shape, 2> AllShapes{Shape::Round, Shape::Square};
// Indexed by the enum's value, so the names must stay in the order Shape declares them.
std::string_view ToString(Shape shape) {
    constexpr std::array<std::string_view, 2> names{"Round", "Square"};
    return names[static_cast<std::size_t>(shape)];
}

// A stone in a heap, with a field of each kind the reader takes.
struct Stone {
    Shape shape = Shape::Round;
    Vector3 at{0.0f};
    float weight = 1.0f;

    friend bool operator==(const Stone&, const Stone&) = default;
};

struct Heap {
    int32_t size = 3;
    std::vector<Color> tints;
    std::vector<Stone> stones;
    std::vector<Shape> shapes;
    Vector2 spread{0.0f, 1.0f};
    std::string name = "heap";
    bool loose = false;

    friend bool operator==(const Heap&, const Heap&) = default;
};

template <class Visitor>
void Visit(Stone& stone, Visitor& visit) {
    visit("shape", stone.shape, AllShapes);
    visit("at", stone.at);
    visit("weight", stone.weight);
}

constexpr ContentBound ListBound{10, "entries"};

template <class Visitor>
void Visit(Heap& heap, Visitor& visit) {
    visit("size", heap.size);
    visit("tints", heap.tints, ListBound);
    visit("stones", heap.stones, ListBound);
    visit("shapes", heap.shapes, AllShapes, ListBound);
    visit("spread", heap.spread);
    visit("name", heap.name);
    visit("loose", heap.loose);
}

// A stone says what it is and where it lies even at the defaults.
struct WriteStone {
    // The two fields listed are written even when they hold their defaults; weight still drops out
    // at 1.
    nlohmann::ordered_json operator()(const Stone& stone) const {
        return WriteRecord(stone, *this, {"shape", "at"});
    }
};

struct ReadStone {
    void operator()(JsonRecord& record, Stone& into) const { ReadListedFields(record, into, *this); }
};

Heap Read(const std::string& text) {
    const JsonFile file = JsonFile::Parse(text, "heap.json");
    JsonRecord root = file.Root();
    Heap heap;
    ReadListedFields(root, heap, ReadStone{});
    return heap;
}

TEST(FieldWriterTest, NumbersAreWrittenWholeOrAsTheShortestDecimalOfTheFloat) {
    // 2.1f is about 2.0999999 as a double, so the text has to come from the float. Negative zero
    // is written as plain 0.
    const std::pair<float, const char*> cases[] = {
        {4.0f, "4"},       {-4.5f, "-4.5"}, {2.1f, "2.1"},     {0.1f, "0.1"},
        {0.001f, "0.001"}, {-0.0f, "0"},    {1e6f, "1000000"}, {123.456f, "123.456"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(WrittenNumber(value).dump(), text) << value;
    }
}

TEST(FieldWriterTest, ARecordIsWrittenInVisitOrderWithoutItsDefaultsAndReadsBackTheSame) {
    Heap heap;
    heap.tints = {{1.0f, 0.5f, 0.25f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.5f}};
    heap.stones = {{}, {.shape = Shape::Square, .at = {1.5f, -2.0f, 0.1f}, .weight = 2.5f}};
    heap.shapes = {Shape::Square, Shape::Round};
    heap.loose = true;

    const nlohmann::ordered_json written = WriteRecord(heap, WriteStone{});
    // size, spread and name are at their defaults and so are missing. A tint drops its alpha when
    // that is 1: the first has three numbers, the second four.
    EXPECT_EQ(written.dump(), R"({"tints":[[1,0.5,0.25],[0,0,0,0.5]],)"
                              R"("stones":[{"shape":"Round","at":[0,0,0]},)"
                              R"({"shape":"Square","at":[1.5,-2,0.1],"weight":2.5}],)"
                              R"("shapes":["Square","Round"],"loose":true})");
    EXPECT_EQ(Read(written.dump()), heap);
    EXPECT_EQ(WriteRecord(Heap{}, WriteStone{}).dump(), "{}");
}

TEST(FieldWriterTest, ChangesAreWrittenOverTheTextAndTheRestKeepsItsText) {
    const std::string text =
        R"({"_about":"a note","size":3,"stones":[)"
        R"({"_about":"first","shape":"Square","at":[1.0,2,3]},{"shape":"Round","weight":2.5}]})";
    const Heap before = Read(text);
    nlohmann::ordered_json written = nlohmann::ordered_json::parse(text);

    Heap appended = before;
    appended.stones.push_back({.at = {0.0f, 0.0f, 4.0f}});
    appended.loose = true;
    // A copy, so that the second half below starts from the untouched text again.
    nlohmann::ordered_json onceMore = written;
    WriteChanges(onceMore, before, appended, WriteStone{});
    // The 1.0 in the first stone shows that its text was left alone: written anew it would be 1.
    // The second stone has no "at" and is not given one, while the appended stone gets both
    // "shape" and "at" through WriteStone.
    EXPECT_EQ(onceMore.dump(),
              R"({"_about":"a note","size":3,"stones":[)"
              R"({"_about":"first","shape":"Square","at":[1.0,2,3]},{"shape":"Round","weight":2.5},)"
              R"({"shape":"Round","at":[0,0,4]}],"loose":true})");
    EXPECT_EQ(Read(onceMore.dump()), appended);

    // A changed element keeps its note and the text of its unchanged fields; a field back at
    // its default is taken out; an emptied list stays, empty.
    Heap changed = before;
    changed.stones[0].weight = 3.0f;
    changed.stones[1].weight = 1.0f;
    WriteChanges(written, before, changed, WriteStone{});
    EXPECT_EQ(written.dump(),
              R"({"_about":"a note","size":3,"stones":[)"
              R"({"_about":"first","shape":"Square","at":[1.0,2,3],"weight":3},{"shape":"Round"}]})");
    EXPECT_EQ(Read(written.dump()), changed);
    Heap emptied = changed;
    emptied.stones.clear();
    // The JSON now holds the changed heap, so that is the state to compare with, not the one first
    // read.
    WriteChanges(written, changed, emptied, WriteStone{});
    EXPECT_EQ(written.dump(), R"({"_about":"a note","size":3,"stones":[]})");
}

} // namespace
} // namespace Engine
