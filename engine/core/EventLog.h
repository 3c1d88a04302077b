#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string_view>

namespace Engine {

class Clock;

// The machine-readable log of game events: one JSON object per line with the frame, the
// game time and the event name, then the event's own fields. Off unless a host gives it a
// sink; emitters test Enabled() first so that a run without the log builds nothing. Texts that
// are not UTF-8 are written with U+FFFD in place of each byte that is not.
class EventLog {
public:
    static void SetSink(std::ostream* sink, const Clock* clock);
    static bool Enabled() { return sink != nullptr; }
    static void Emit(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());

private:
    static inline std::ostream* sink = nullptr;
    static inline const Clock* clock = nullptr;
};

} // namespace Engine
