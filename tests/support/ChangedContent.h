#pragma once

#include "engine/content/ContentError.h"
#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace Velmora::Testing {

// Loads the shipped content file of that name with some fields changed, written under its own
// name into a fresh folder, with load(path).
template <class Load>
auto LoadShippedChanged(std::string_view name, const nlohmann::json& changes, Load load) {
    nlohmann::json data =
        nlohmann::json::parse(std::ifstream(std::filesystem::path(VELMORA_CONTENT_DIR) / name));
    data.update(changes);
    const IngameTempDir folder;
    const std::filesystem::path file = folder.Path() / name;
    std::ofstream(file) << data.dump(2);
    return load(file);
}

// A change to a shipped file, and the refusal it gets (empty: it loads).
struct ContentChange {
    nlohmann::json changes;
    const char* message;
};

// Each change loads, or is refused with a message that holds the one given.
template <class Load>
void ExpectLoadsOrRefuses(std::string_view name, std::initializer_list<ContentChange> cases, Load load) {
    for (const ContentChange& c : cases) {
        SCOPED_TRACE(c.changes.dump());
        if (std::string_view(c.message).empty()) {
            EXPECT_NO_THROW(LoadShippedChanged(name, c.changes, load));
        } else {
            EXPECT_THAT([&] { LoadShippedChanged(name, c.changes, load); },
                        ::testing::ThrowsMessage<Engine::ContentError>(::testing::HasSubstr(c.message)));
        }
    }
}

} // namespace Velmora::Testing
