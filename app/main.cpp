// The game binary: parses the command line, loads the content, and runs the frame loop.
#include "engine/audio/OpenAudioDevice.h"
#include "engine/content/ContentError.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/player/Autoplay.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

namespace {

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;
    float dt = 1.0f / 60.0f;
    std::optional<uint32_t> seed;
    std::optional<std::string> dataDir;
    std::string contentDir = VELMORA_DEFAULT_CONTENT_DIR;
    std::string scene = "Ingame";
    std::optional<int32_t> testLevel;
    bool events = false;
    std::string autoplay;             // "", "careful" or "reckless"
    std::optional<std::string> input; // a file of timed pointer events
};

// A headless run without --frames stops after this many frames (ten seconds at 60 fps).
constexpr int64_t defaultHeadlessFrames = 600;

void LogPreferenceChanges(Engine::PreferenceStore& store) {
    store.SetChangeObserver([](std::string_view key, const Engine::PreferenceStore::Value& value) {
        if (!Engine::EventLog::Enabled()) {
            return;
        }
        nlohmann::json shown = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
        Engine::EventLog::Emit("pref_set", {{"key", std::string(key)}, {"value", shown}});
    });
}

int Run(const Options& options) {
    std::unique_ptr<Velmora::GameContent> content;
    try {
        content = Velmora::GameContent::Load(options.contentDir);
    } catch (const Engine::ContentError& error) {
        std::fprintf(stderr, "velmora: cannot start, the content is not valid:\n  %s\n", error.what());
        return 2;
    }

    const auto dataDir = Engine::ResolveDataDirectory(
        options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt, "velmora");
    Engine::PreferenceStore store(dataDir / "settings.json");
    Engine::PlayerPrefs::Use(&store);

    Engine::Runtime runtime;
    // Headless runs are silent; with a window the sound card plays, or silence when there
    // is none.
    const std::unique_ptr<Engine::AudioDevice> audio = Engine::OpenAudioDevice(
        options.headless ? Engine::AudioOutput::Silent : Engine::AudioOutput::SoundCard, runtime.GetClock());
    Engine::Audio::Use(audio.get());
    Engine::PhysicsWorld physics;
    runtime.AddSystem(physics);
    Engine::Physics::Use(&physics);
    if (options.seed) {
        // Both the global generator and the tick count the shuffle is seeded from.
        Engine::Random::InitState(*options.seed);
        const int64_t ticks = *options.seed;
        runtime.GetClock().SetTickCountSource([ticks] { return ticks; });
    }
    if (options.events) {
        Engine::EventLog::SetSink(&std::cout, &runtime.GetClock());
        LogPreferenceChanges(store);
    }

    std::unique_ptr<Engine::InputBackend> pointer;
    if (options.input) {
        try {
            pointer = std::make_unique<Engine::ScriptedPointer>(runtime.GetClock(),
                                                                Engine::PointerScript::Load(*options.input));
        } catch (const Engine::ContentError& error) {
            std::fprintf(stderr, "velmora: cannot read the pointer script:\n  %s\n", error.what());
            return 2;
        }
    } else if (!options.autoplay.empty()) {
        pointer = std::make_unique<Velmora::Autoplay>(options.autoplay == "reckless"
                                                          ? Velmora::Autoplay::Style::Reckless
                                                          : Velmora::Autoplay::Style::Careful,
                                                      runtime.GetClock());
    }
    if (pointer) {
        runtime.AddSystem(*pointer);
        Engine::Input::Use(pointer.get());
    }

    const Velmora::SceneOptions sceneOptions{options.testLevel};
    Velmora::RegisterScenes(runtime.Scenes(), *content, sceneOptions);
    if (!runtime.Scenes().Has(options.scene)) {
        std::fprintf(stderr, "velmora: there is no scene named '%s' (try \"Ingame\")\n",
                     options.scene.c_str());
        return 2;
    }
    if (!options.headless) {
        std::fprintf(stderr, "velmora: this build has no window yet; running headless\n");
    }
    runtime.Scenes().LoadScene(options.scene);

    const int64_t frames = options.frames.value_or(defaultHeadlessFrames);
    for (int64_t frame = 0; frame < frames; ++frame) {
        runtime.Step(options.dt);
    }
    Engine::EventLog::SetSink(nullptr, nullptr);
    Engine::PlayerPrefs::Use(nullptr);
    runtime.Scenes().UnloadActive();
    Engine::Physics::Use(nullptr);
    Engine::Input::Use(nullptr);
    Engine::Audio::Use(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Velmora: roll the ball, grow it, smash the walls."};
    app.add_flag("--headless", options.headless, "Run without a window, audio device or real clock");
    app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", options.dt, "Fixed frame time in seconds for headless runs (default 1/60)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed,
                   "Seed the random draws and the tick count, for a reproducible run");
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the stored settings (default: the user's data folder)");
    app.add_option("--content", options.contentDir, "Folder of the authored content")
        ->check(CLI::ExistingDirectory);
    app.add_option("--scene", options.scene, "Scene to start in")->capture_default_str();
    app.add_option("--test-level", options.testLevel,
                   "Play level N whatever is stored; completing it saves nothing")
        ->check(CLI::PositiveNumber);
    app.add_flag("--events", options.events, "Print one JSON object per line for each game event");
    app.add_flag("--autoplay{careful}", options.autoplay,
                 "Let the bot play; --autoplay=reckless steers into hazards so that runs end in a burst")
        ->check(CLI::IsMember({"careful", "reckless"}));
    app.add_option("--input", options.input,
                   "Replay a file of timed pointer events (lines: FRAME down|move|up X Y)")
        ->check(CLI::ExistingFile)
        ->excludes("--autoplay");
    CLI11_PARSE(app, argc, argv);
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora: %s\n", error.what());
        return 1;
    }
}
