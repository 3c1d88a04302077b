#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/support/Probe.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine::Testing {

// A running engine stepped at 60 frames per second, and a log for the probes in it.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(FrameSeconds);
        }
    }
    int64_t Frame() const { return runtime.GetClock().FrameCount(); }

    // A new top-level object of the active scene with a probe on it.
    Probe& Spawn(std::string name) { return runtime.CreateObject(std::move(name)).AddComponent<Probe>(log); }
    Probe& SpawnChild(GameObject& parent, std::string name) {
        return parent.CreateChild(std::move(name)).AddComponent<Probe>(log);
    }

    CallLog log; // outlives the runtime, whose shutdown still writes to it
    Runtime runtime;
};

// The same without fixed physics steps, so that the logs show the per-frame calls only.
class FrameTest : public EngineTest {
protected:
    void SetUp() override { runtime.GetClock().SetFixedDeltaTime(0.0f); }
};

// Names the cases of a parameterised test by the `name` field of their parameter.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& testCase) const {
        return testCase.param.name;
    }
};

} // namespace Engine::Testing
