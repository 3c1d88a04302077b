/*
 * Picks one kind of event out of a run's log with ParseEvents and flattens a field or two of each
 * into a vector, so that a test can compare whole sequences at once.
 */
#include "tests/support/RunLog.h"

#include "tests/support/IngameFixture.h"

namespace Velmora::Testing {

std::vector<std::string> SettingsWritten(const std::string& log) {
    std::vector<std::string> written;
    // dump keeps the JSON form, so a string stays in quotes: key A gives A=3 for the number 3, but
    // A="x" for the text x.
    for (const nlohmann::json& event : ParseEvents(log, "pref_set")) {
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

std::vector<int> LevelsBuilt(const std::string& log) {
    std::vector<int> levels;
    for (const nlohmann::json& event : ParseEvents(log, "level_built")) {
        levels.push_back(event["level"].get<int>());
    }
    return levels;
}

int BuiltLevel(const std::string& log) {
    const std::vector<int> built = LevelsBuilt(log);
    return built.size() == 1 ? built[0] : -1;
}

} // namespace Velmora::Testing
