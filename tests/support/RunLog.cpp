/*
 * Picks the stored settings and the built level out of a run's event log.
 */
#include "tests/support/RunLog.h"

#include "tests/support/IngameFixture.h"

namespace Velmora::Testing {

std::vector<std::string> SettingsWritten(const std::string& log) {
    std::vector<std::string> written;
    for (const nlohmann::json& event : ParseEvents(log, "pref_set")) {
        // The key is written bare but the value as JSON, so text keeps its quotes: a key NAME
        // gives NAME="Ann" for text and NAME=3 for a number.
        written.push_back(event["key"].get<std::string>() + "=" + event["value"].dump());
    }
    return written;
}

std::vector<bool> SavedFlags(const std::string& log) {
    std::vector<bool> saved;
    for (const nlohmann::json& event : ParseEvents(log, "pref_set")) {
        saved.push_back(event["saved"].get<bool>());
    }
    return saved;
}

int BuiltLevel(const std::string& log) {
    const std::vector<nlohmann::json> built = ParseEvents(log, "level_built");
    return built.size() == 1 ? built[0]["level"].get<int>() : -1;
}

} // namespace Velmora::Testing
