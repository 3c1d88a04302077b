#include "engine/core/EventLog.h"

#include "engine/core/Clock.h"

#include <cmath>
#include <ostream>

namespace Engine {

void EventLog::SetSink(std::ostream* newSink, const Clock* newClock) {
    sink = newSink;
    clock = newClock;
}

void EventLog::Emit(std::string_view event, const nlohmann::json& fields) {
    if (sink == nullptr) {
        return;
    }
    nlohmann::ordered_json line;
    line["frame"] = clock != nullptr ? clock->FrameCount() : 0;
    // Milliseconds precision keeps the log stable across platforms' float printing.
    line["time"] = clock != nullptr ? std::round(clock->Time() * 1000.0) / 1000.0 : 0.0;
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    // Outside text (a name from the board, a path) need not be UTF-8: the line keeps its
    // event, with U+FFFD for what is not.
    *sink << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    sink->flush();
}

} // namespace Engine
