#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The most of something the game takes from its content, named for the message that refuses
// more: {1000, "level records"} reads "... above the bound of 1000 level records".
struct ContentBound {
    int64_t most;
    std::string_view what;
};

// "above the bound of 1000 level records", for the messages that refuse more.
inline std::string AboveTheBound(const ContentBound& bound) {
    return "above the bound of " + std::to_string(bound.most) + " " + std::string(bound.what);
}

} // namespace Engine
