/*
 * Checks how the data folder is chosen, with one test run over a table of cases. Each case brings
 * its own variables, and the resolver gets a lookup that reads only that map, so no case changes
 * the process's environment. The table expects the override first and unchanged, then an absolute
 * XDG_DATA_HOME, then an absolute HOME, then a folder under the current directory.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <map>

namespace Engine {
namespace {

struct DataDirectoryCase {
    const char* name;
    std::optional<std::filesystem::path> overrideDir;
    // std::less<> lets find() take the lookup's string_view without building a string.
    std::map<std::string, std::string, std::less<>> environment;
    std::filesystem::path expected;
};

void PrintTo(const DataDirectoryCase& environmentCase, std::ostream* out) {
    *out << environmentCase.name;
}

class DataDirectoryTest : public testing::TestWithParam<DataDirectoryCase> {};

TEST_P(DataDirectoryTest, ResolvesInOrderOfPreference) {
    const DataDirectoryCase& testCase = GetParam();
    const EnvironmentLookup lookup = [&testCase](std::string_view name) -> std::optional<std::string> {
        const auto variable = testCase.environment.find(name);
        // Not set and set to nothing stay apart: the first gives nullopt, the second an empty
        // string, which EmptyXdgDataHomeIsIgnored needs.
        if (variable == testCase.environment.end()) {
            return std::nullopt;
        }
        return variable->second;
    };
    EXPECT_EQ(ResolveDataDirectory(testCase.overrideDir, "velmora", lookup), testCase.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DataDirectoryTest,
    testing::Values(
        DataDirectoryCase{"OverrideWinsOverEverything",
                          "saves/here",
                          {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
                          "saves/here"},
        DataDirectoryCase{"AbsoluteXdgDataHome",
                          std::nullopt,
                          {{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/ann"}},
                          "/xdg/data/velmora"},
        DataDirectoryCase{"RelativeXdgDataHomeIsIgnored",
                          std::nullopt,
                          {{"XDG_DATA_HOME", "xdg/data"}, {"HOME", "/home/ann"}},
                          "/home/ann/.local/share/velmora"},
        DataDirectoryCase{"EmptyXdgDataHomeIsIgnored",
                          std::nullopt,
                          {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
                          "/home/ann/.local/share/velmora"},
        DataDirectoryCase{
            "HomeWithoutXdg", std::nullopt, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/velmora"},
        DataDirectoryCase{"RelativeHomeIsIgnored", std::nullopt, {{"HOME", "ann"}}, "./velmora-data"},
        DataDirectoryCase{"NeitherSet", std::nullopt, {}, "./velmora-data"}),
    [](const testing::TestParamInfo<DataDirectoryCase>& caseInfo) {
        // GoogleTest accepts only letters, digits and underscores here, and each name once.
        return std::string(caseInfo.param.name);
    });

} // namespace
} // namespace Engine
