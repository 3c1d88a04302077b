/*
 * Checks how the data, config and cache directories are picked from environment variables, without
 * reading or changing the process's own environment. Each case carries a small map of variables,
 * which LookupIn wraps as the lookup function handed to the resolver, and the path that comes back
 * is compared with the expected one. The data cases are a parameterized suite, so each is reported
 * as its own test, while the config and cache cases run in a loop inside one test each.
 */
#include "engine/platform/UserFolderPaths.h"

#include <gtest/gtest.h>

#include <map>

namespace Engine {
namespace {

using Environment = std::map<std::string, std::string, std::less<>>;

struct DataDirectoryCase {
    const char* name;
    std::optional<std::filesystem::path> overrideDir;
    Environment environment;
    std::filesystem::path expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const DataDirectoryCase& environmentCase, std::ostream* out) {
    *out << environmentCase.name;
}

// The returned function refers to the map and does not copy it, so the map must outlive it. A
// variable that is missing gives nullopt, while one set to "" gives an empty string, which lets
// the cases tell the two apart.
EnvironmentLookup LookupIn(const Environment& environment) {
    return [&environment](std::string_view name) -> std::optional<std::string> {
        // The map's std::less<> comparator lets find take the string_view directly, with no
        // temporary string.
        const auto variable = environment.find(name);
        if (variable == environment.end()) {
            return std::nullopt;
        }
        return variable->second;
    };
}

class DataDirectoryTest : public testing::TestWithParam<DataDirectoryCase> {};

TEST_P(DataDirectoryTest, ResolvesInOrderOfPreference) {
    const DataDirectoryCase& testCase = GetParam();
    EXPECT_EQ(ResolveDataDirectory(testCase.overrideDir, "velmora", LookupIn(testCase.environment)),
              testCase.expected);
}

struct ConfigDirectoryCase {
    Environment environment;
    // Empty when no directory can be named: with HOME unset or relative there is no fallback,
    // unlike the data and cache folders, which then go to the working directory.
    std::optional<std::filesystem::path> expected;
};

TEST(ConfigDirectoryTest, ResolvesInOrderOfPreference) {
    const ConfigDirectoryCase cases[] = {
        {{{"XDG_CONFIG_HOME", "/xdg/config"}, {"HOME", "/home/ann"}}, "/xdg/config/velmora"},
        {{{"XDG_CONFIG_HOME", "xdg/config"}, {"HOME", "/home/ann"}}, "/home/ann/.config/velmora"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.config/velmora"},
        // The data folder's variable is not the configuration's.
        {{{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/ann"}}, "/home/ann/.config/velmora"},
        {{{"HOME", "ann"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const ConfigDirectoryCase& c : cases) {
        // All cases share one assertion, so the trace is what tells which environment failed.
        SCOPED_TRACE(testing::PrintToString(c.environment));
        EXPECT_EQ(ResolveConfigDirectory("velmora", LookupIn(c.environment)), c.expected);
    }
}

TEST(CacheDirectoryTest, ResolvesInOrderOfPreference) {
    const std::pair<Environment, std::filesystem::path> cases[] = {
        {{{"XDG_CACHE_HOME", "/xdg/cache"}, {"HOME", "/home/ann"}}, "/xdg/cache/velmora"},
        {{{"XDG_CACHE_HOME", "xdg/cache"}, {"HOME", "/home/ann"}}, "/home/ann/.cache/velmora"},
        {{{"XDG_CACHE_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.cache/velmora"},
        {{{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/ann"}}, "/home/ann/.cache/velmora"},
        {{{"HOME", "ann"}}, "./velmora-cache"},
        {{}, "./velmora-cache"},
    };
    for (const auto& [environment, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(environment));
        EXPECT_EQ(ResolveCacheDirectory("velmora", LookupIn(environment)), expected);
    }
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
        // This becomes the last part of the test's name, so each case needs a unique name of
        // letters and digits, without spaces or dashes.
        return std::string(caseInfo.param.name);
    });

} // namespace
} // namespace Engine
