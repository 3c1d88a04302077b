#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Velmora {

// What the share service is set up with.
struct ShareSettings {
    // The game's page in the store, which the rate buttons open and a shared screenshot's text
    // ends with; empty for none, and the rate buttons then do nothing. When given, a web
    // address (http:// or https://).
    std::string storeUrl;
};

template <class Visitor>
void Visit(ShareSettings& settings, Visitor& visit) {
    visit("storeUrl", settings.storeUrl);
}

// The settings of one deployment of the game: the addresses and account identifiers of the
// outside services, one section per service, each key with a built-in default. The ad
// identifiers and the leaderboard's address and codes come as sections of their own. Some of
// them are secrets: no value is ever logged or shown in a message.
struct DeploymentSettings {
    ShareSettings share;
};

template <class Visitor>
void Visit(DeploymentSettings& settings, Visitor& visit) {
    visit("share", settings.share);
}

// The name of the settings file in the app's configuration folder.
inline constexpr const char* DeploymentSettingsFileName = "settings.json";

// Reads the settings from a JSON file shaped like settings.example.json: every section and key
// may be left out and then keeps its default. An unknown section or key, a value of the wrong
// kind or breaking its key's rule, malformed JSON and a file that cannot be read are refused
// with an Engine::ContentError naming the file and the key, never the value.
DeploymentSettings LoadDeploymentSettings(const std::filesystem::path& file);

// The settings of this run: from chosenFile when one is given (it must be there), else from
// the settings file in configFolder when anything stands at its name, else the defaults.
DeploymentSettings ReadDeploymentSettings(const std::optional<std::filesystem::path>& chosenFile,
                                          const std::optional<std::filesystem::path>& configFolder);

} // namespace Velmora
