/*
 * Writes an event at once on the thread that constructed the log; other threads queue theirs under
 * the mutex, and Flush writes them in order of arrival. Events are dropped while the event log is
 * disabled.
 */
#include "engine/ads/AdEventLog.h"

#include "engine/core/EventLog.h"

#include <utility>

namespace Engine {

AdEventLog::AdEventLog(std::string networkName)
    : network(std::move(networkName)), mainThread(std::this_thread::get_id()) {}

void AdEventLog::Write(AdKind kind, std::string_view op) const {
    if (EventLog::Enabled()) {
        EventLog::Emit(
            "ad", {{"network", network}, {"kind", std::string(ToString(kind))}, {"op", std::string(op)}});
    }
}

void AdEventLog::Emit(AdKind kind, std::string_view op) {
    if (std::this_thread::get_id() == mainThread) {
        Write(kind, op);
        return;
    }
    const std::lock_guard lock(mutex);
    waiting.push_back({kind, std::string(op)});
}

void AdEventLog::Flush() {
    // Swapped out so that reporting threads wait only for the swap, not for the writing.
    std::vector<Entry> entries;
    {
        const std::lock_guard lock(mutex);
        entries.swap(waiting);
    }
    for (const Entry& entry : entries) {
        Write(entry.kind, entry.op);
    }
}

} // namespace Engine
