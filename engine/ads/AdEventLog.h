#pragma once

#include "engine/ads/AdKind.h"

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine {

// One simulated network's `ad` events (network, kind, op). The event log belongs to the main
// thread: an event reported on another thread waits there until the main thread flushes.
class AdEventLog {
public:
    // Made on the main thread.
    explicit AdEventLog(std::string networkName);

    void Emit(AdKind kind, std::string_view op);
    // On the main thread: logs what other threads reported.
    void Flush();

private:
    struct Entry {
        AdKind kind;
        std::string op;
    };
    void Write(AdKind kind, std::string_view op) const;

    std::string network;
    std::thread::id mainThread;
    std::mutex mutex;
    std::vector<Entry> waiting;
};

} // namespace Engine
