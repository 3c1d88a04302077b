// Parses the bytes as a pointer script (--input). A refusal is a ContentError; a script that is
// taken must keep the promises the replay relies on: frames that never go back and positions on
// a screen of positive size.

#include "engine/content/ContentError.h"
#include "engine/input/PointerScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool promiseKept, const char* promise) {
    if (!promiseKept) {
        std::fprintf(stderr, "pointer script taken although %s\n", promise);
        std::abort();
    }
}

void CheckTakenScript(const Engine::PointerScript& script) {
    const Engine::Vector2 screen = script.screenSize;
    Require(std::isfinite(screen.x) && std::isfinite(screen.y) && screen.x > 0.0f && screen.y > 0.0f,
            "its screen has no positive finite size");
    int64_t lastFrame = 0;
    for (const Engine::TimedPointerEvent& timed : script.events) {
        Require(timed.frame >= lastFrame, "its frames go back");
        lastFrame = timed.frame;
        const Engine::Vector2 p = timed.event.position;
        Require(p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y,
                "a position is off the screen");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        CheckTakenScript(Engine::PointerScript::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt"));
    } catch (const Engine::ContentError&) {
        // A refusal is what a bad script must get.
    }
    return 0;
}
