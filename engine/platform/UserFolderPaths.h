#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Looks up an environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The folder where the app keeps its saved data, in this order of preference:
//   1. overrideDir, when given (taken as it is);
//   2. $XDG_DATA_HOME/<appName>, when XDG_DATA_HOME is an absolute path (relative or empty values
//      are ignored, as the XDG base directory rules say);
//   3. $HOME/.local/share/<appName>, when HOME is an absolute path;
//   4. ./<appName>-data in the current folder.
// The folder is not created here; the preference store creates it, user-only, when it opens.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir,
                                           std::string_view appName);

// The same with the environment read through lookup instead of the process environment.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& overrideDir,
                                           std::string_view appName, const EnvironmentLookup& lookup);

// The folder of the app's configuration, which the user or the deployment writes and the app
// only reads: $XDG_CONFIG_HOME/<appName> when XDG_CONFIG_HOME is an absolute path, else
// $HOME/.config/<appName> when HOME is one; nothing without either.
std::optional<std::filesystem::path> ResolveConfigDirectory(std::string_view appName);
std::optional<std::filesystem::path> ResolveConfigDirectory(std::string_view appName,
                                                            const EnvironmentLookup& lookup);

// The folder of files the app may lose at any time (a screenshot): $XDG_CACHE_HOME/<appName>
// when XDG_CACHE_HOME is an absolute path, else $HOME/.cache/<appName> when HOME is one, else
// ./<appName>-cache in the current folder. Not created here.
std::filesystem::path ResolveCacheDirectory(std::string_view appName);
std::filesystem::path ResolveCacheDirectory(std::string_view appName, const EnvironmentLookup& lookup);

} // namespace Engine
