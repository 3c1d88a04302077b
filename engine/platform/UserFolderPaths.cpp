/*
 * Works out where an app's data, configuration and cache belong by trying candidates in a fixed
 * order and returning the first that applies. The short overloads pass ProcessEnvironment to the
 * ones that take a lookup, so both kinds follow the same rules. Paths are put together from the
 * environment and the app's name without looking at the disk. Data and cache end in a folder
 * relative to the current one, whereas configuration can come back empty.
 */
#include "engine/platform/UserFolderPaths.h"

#include <cstdlib>

namespace Engine {

namespace {

std::optional<std::filesystem::path> AbsoluteFolder(const EnvironmentLookup& lookup, std::string_view name) {
    const std::optional<std::string> value = lookup(name);
    // An empty value makes an empty path, which is not absolute, so it is passed over like an
    // unset variable.
    if (!value || !std::filesystem::path(*value).is_absolute()) {
        return std::nullopt;
    }
    return std::filesystem::path(*value);
}

std::optional<std::string> ProcessEnvironment(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir,
                                           std::string_view appName) {
    return ResolveDataDirectory(overrideDir, appName, ProcessEnvironment);
}

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir,
                                           std::string_view appName, const EnvironmentLookup& lookup) {
    if (overrideDir) {
        return *overrideDir;
    }
    if (const auto dataHome = AbsoluteFolder(lookup, "XDG_DATA_HOME")) {
        return *dataHome / appName;
    }
    if (const auto home = AbsoluteFolder(lookup, "HOME")) {
        return *home / ".local" / "share" / appName;
    }
    // Here the appName "chess" gives ./chess-data; the suffix keeps it apart from ./chess-cache.
    return std::filesystem::path(".") / (std::string(appName) + "-data");
}

std::optional<std::filesystem::path> ResolveConfigDirectory(std::string_view appName) {
    return ResolveConfigDirectory(appName, ProcessEnvironment);
}

std::optional<std::filesystem::path> ResolveConfigDirectory(std::string_view appName,
                                                            const EnvironmentLookup& lookup) {
    if (const auto configHome = AbsoluteFolder(lookup, "XDG_CONFIG_HOME")) {
        return *configHome / appName;
    }
    if (const auto home = AbsoluteFolder(lookup, "HOME")) {
        return *home / ".config" / appName;
    }
    return std::nullopt;
}

std::filesystem::path ResolveCacheDirectory(std::string_view appName) {
    return ResolveCacheDirectory(appName, ProcessEnvironment);
}

std::filesystem::path ResolveCacheDirectory(std::string_view appName, const EnvironmentLookup& lookup) {
    if (const auto cacheHome = AbsoluteFolder(lookup, "XDG_CACHE_HOME")) {
        return *cacheHome / appName;
    }
    if (const auto home = AbsoluteFolder(lookup, "HOME")) {
        return *home / ".cache" / appName;
    }
    return std::filesystem::path(".") / (std::string(appName) + "-cache");
}

} // namespace Engine
