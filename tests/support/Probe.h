#pragma once

#include "engine/core/Component.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

// The calls a probe writes down, each under its name in the log.
enum class Call {
    Awake,
    OnEnable,
    Start,
    FixedUpdate,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy,
    Pause,
    Resume,
    Ping
};

// The shared record of the calls probes received, in the order they came, as
// "<label>.<call>" (e.g. "Player.Awake").
class CallLog {
public:
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    // The entries written since the last Take; they are then forgotten.
    std::vector<std::string> Take();
    const std::vector<std::string>& Entries() const { return entries; }
    size_t Count(std::string_view entry) const;

private:
    std::vector<std::string> entries;
};

// A component that writes every lifecycle call it receives into a CallLog, then runs the
// test's own code for that call, if any. Copies (made by instancing) share the log.
class Probe : public Behaviour<Probe> {
public:
    using Hook = std::function<void(Probe&)>;

    explicit Probe(CallLog& log, std::string label = {});

    // The label given, or else the name of the probe's object.
    std::string Label() const;
    // Runs hook each time call is received, after it has been written down.
    Probe& On(Call call, Hook hook);
    // A target for delayed calls.
    void Ping() { Received(Call::Ping); }

protected:
    void Awake() override { Received(Call::Awake); }
    void OnEnable() override { Received(Call::OnEnable); }
    void Start() override { Received(Call::Start); }
    void FixedUpdate() override { Received(Call::FixedUpdate); }
    void Update() override { Received(Call::Update); }
    void LateUpdate() override { Received(Call::LateUpdate); }
    void OnDisable() override { Received(Call::OnDisable); }
    void OnDestroy() override { Received(Call::OnDestroy); }
    void OnApplicationPause(bool paused) override { Received(paused ? Call::Pause : Call::Resume); }

private:
    void Received(Call call);

    CallLog* log;
    std::string label;
    std::array<Hook, static_cast<size_t>(Call::Ping) + 1> hooks;
};

} // namespace Engine::Testing
