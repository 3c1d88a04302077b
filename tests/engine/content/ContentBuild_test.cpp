/*
 * Runs small build functions through BuildFromContent and checks which ContentError comes out. A
 * function that throws has its exception turned into a message made of file, place and reason,
 * while one that returns normally has simply been run.
 */
#include "engine/content/ContentBuild.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Whatever building from the content throws is refused as the content's failure, in words
// for a designer: never a library's own message or a bare exception name.
TEST(ContentBuildTest, FailuresWhileBuildingNameThePlaceInTheContent) {
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* message;
    };
    // The reasons differ by exception type: bad_alloc becomes plain words, and the JSON library's
    // message loses its bracketed prefix. A ContentError passes unchanged, since it already names
    // a more exact place than the caller could.
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); },
         "tiles.json: groups[0].templates[1]: building from it failed: out of memory"},
        {"library's exception", [] { nlohmann::json::parse("[1]").at(0).get<std::string>(); },
         "tiles.json: groups[0].templates[1]: building from it failed: type must be string, but is number"},
        {"plain exception", [] { throw std::length_error("vector::reserve"); },
         "tiles.json: groups[0].templates[1]: building from it failed: vector::reserve"},
        {"content's own refusal", [] { throw ContentError("look.json", "effects[2]", "why"); },
         "look.json: effects[2]: why"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole text is compared, so a leftover library prefix would fail the test.
        EXPECT_THAT([&] { BuildFromContent("tiles.json", "groups[0].templates[1]", c.build); },
                    ThrowsMessage<ContentError>(StrEq(c.message)));
    }
    bool built = false;
    EXPECT_NO_THROW(BuildFromContent("tiles.json", "", [&] { built = true; }));
    EXPECT_TRUE(built);
}

} // namespace
} // namespace Engine
