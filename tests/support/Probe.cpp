/*
 * Writes down the calls that probes receive and then runs the test's hooks. Several probes can
 * share one CallLog, so its list shows the order of calls across objects.
 */
#include "tests/support/Probe.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <utility>

namespace Engine::Testing {
namespace {

// Indexed by the value of Call, so the names must keep the enum's order. Ping has to stay the last
// value, since it sets the size here and in hooks.
constexpr std::array<const char*, static_cast<size_t>(Call::Ping) + 1> callNames{
    "Awake",     "OnEnable",  "Start", "FixedUpdate", "Update", "LateUpdate",
    "OnDisable", "OnDestroy", "Pause", "Resume",      "Ping"};

} // namespace

std::vector<std::string> CallLog::Take() {
    return std::exchange(entries, {});
}

size_t CallLog::Count(std::string_view entry) const {
    return static_cast<size_t>(std::count(entries.begin(), entries.end(), entry));
}

Probe::Probe(CallLog& callLog, std::string probeLabel) : log(&callLog), label(std::move(probeLabel)) {}

std::string Probe::Label() const {
    return label.empty() ? Object().Name() : label;
}

Probe& Probe::On(Call call, Hook hook) {
    hooks[static_cast<size_t>(call)] = std::move(hook);
    return *this;
}

void Probe::Received(Call call) {
    const auto index = static_cast<size_t>(call);
    log->Add(Label() + "." + callNames[index]);
    // A copy: the hook may replace itself, or destroy this probe's object.
    if (const Hook hook = hooks[index]) {
        hook(*this);
    }
}

} // namespace Engine::Testing
