#pragma once

#include <string>
#include <vector>

namespace Velmora::Testing {

// What the event log of a run of the game binary says.

// "KEY=value" of each stored setting the run wrote, in order.
std::vector<std::string> SettingsWritten(const std::string& log);

// Whether each stored setting the run wrote was saved, in order.
std::vector<bool> SavedFlags(const std::string& log);

// The levels the run built, in order.
std::vector<int> LevelsBuilt(const std::string& log);

// The level the run built, or -1 unless it built exactly one.
int BuiltLevel(const std::string& log);

} // namespace Velmora::Testing
