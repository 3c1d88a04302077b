// The game binary: parses the command line, loads the content, and runs the frame loop.
#include "app/ContentLocation.h"
#include "app/NumberFlags.h"
#include "app/PrefPresets.h"
#include "app/VectorText.h"
#include "app/WindowIcon.h"
#include "app/WindowSize.h"
#include "engine/content/ContentError.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextExcerpt.h"
#include "engine/input/IdlePointer.h"
#include "engine/input/Input.h"
#include "engine/input/PointerScript.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/net/HttpPolling.h"
#include "engine/net/curl/CurlHttpClient.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ChildPrograms.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/EventNotifications.h"
#include "engine/platform/EventShareSheet.h"
#include "engine/platform/EventUrlOpener.h"
#include "engine/platform/PosixUrlOpener.h"
#include "engine/platform/SystemdNotifications.h"
#include "engine/platform/sdl/DesktopShareSheet.h"
#include "engine/platform/sdl/OpenAudioDevice.h"
#include "engine/platform/sdl/SdlPointer.h"
#include "engine/platform/sdl/WindowedHost.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/Autoplay.h"
#include "game/scenes/DesignScene.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"
#include "game/services/DeploymentSettings.h"
#include "game/services/SimulatedAds.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;
    float dt = 1.0f / 60.0f;
    std::optional<uint32_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> settingsFile;
    std::vector<std::string> prefs;        // KEY=VALUE each
    std::optional<std::string> contentDir; // by default found from the binary's place
    std::optional<std::string> window;     // the window's first size, WxH
    std::optional<std::string> scene;      // by default the title screen, or the level to test
    std::optional<int32_t> testLevel;
    bool events = false;
    std::string autoplay;             // "", "careful" or "reckless"
    std::string revive = "accept";    // what the bot does on the revive screen
    std::optional<std::string> ads;   // how the simulated ad networks fill, over the settings
    std::optional<std::string> input; // a file of timed pointer events
    std::optional<std::string> screenshot;
    std::optional<std::string> design; // a tile template's platformID
    Engine::Vector3 start{0.0f};       // the design view's guides
    Engine::Vector3 end{0.0f};
};

// A headless run without --frames stops after this many frames (ten seconds at 60 fps).
constexpr int64_t defaultHeadlessFrames = 600;
// --frames at most: about nineteen days at 60 fps.
constexpr int64_t mostFrames = 100'000'000;
// --dt at least: a thousand frames a second.
constexpr double shortestFrameSeconds = 0.001;
// --test-level at most: the highest level the level records must serve.
constexpr int64_t highestTestLevel = 2'147'483'646;

void LogPreferenceChanges(Engine::PreferenceStore& store) {
    store.SetChangeObserver([](std::string_view key, const Engine::PreferenceStore::Value& value,
                               bool saved) {
        if (!Engine::EventLog::Enabled()) {
            return;
        }
        nlohmann::json shown = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
        Engine::EventLog::Emit("pref_set", {{"key", std::string(key)}, {"value", shown}, {"saved", saved}});
    });
}

// Exit code 2: the content cannot be used, whether found so at load, while a scene was
// assembled from it or in a frame.
int RefuseContent(const Engine::ContentError& error) {
    std::fprintf(stderr, "velmora: cannot go on, the content is not valid:\n  %s\n", error.what());
    return 2;
}

Velmora::Autoplay::Revive ReviveChoice(const std::string& choice) {
    if (choice == "decline") {
        return Velmora::Autoplay::Revive::Decline;
    }
    if (choice == "abandon") {
        return Velmora::Autoplay::Revive::Abandon;
    }
    return choice == "wait" ? Velmora::Autoplay::Revive::Wait : Velmora::Autoplay::Revive::Accept;
}

// Exit code 2 too: the deployment's settings file cannot be used.
int RefuseSettings(const Engine::ContentError& error) {
    std::fprintf(stderr, "velmora: cannot go on, the deployment settings are not valid:\n  %s\n",
                 error.what());
    return 2;
}

// A run with a desktop opens the store page in the browser; a headless one only logs it.
std::unique_ptr<Engine::UrlOpener> MakeUrlOpener(bool headless, Engine::ChildPrograms& programs) {
    if (headless) {
        return std::make_unique<Engine::EventUrlOpener>();
    }
    return std::make_unique<Engine::PosixUrlOpener>(programs);
}

// A run with a desktop shares through its clipboard and opener; a headless one only logs it.
std::unique_ptr<Engine::ShareSheet> MakeShareSheet(bool headless, Engine::ChildPrograms& programs) {
    if (headless) {
        return std::make_unique<Engine::EventShareSheet>();
    }
    return std::make_unique<Engine::DesktopShareSheet>(programs);
}

int Run(const Options& options, const std::vector<PrefPreset>& presets) {
    Velmora::DeploymentSettings deployment;
    try {
        deployment = Velmora::ReadDeploymentSettings(
            options.settingsFile ? std::optional<std::filesystem::path>(*options.settingsFile) : std::nullopt,
            Engine::ResolveConfigDirectory("velmora"));
    } catch (const Engine::ContentError& error) {
        return RefuseSettings(error);
    }
    if (options.ads) {
        deployment.ads.fill = *Engine::AdFillNamed(*options.ads);
    }

    std::unique_ptr<Velmora::GameContent> content;
    try {
        content = Velmora::GameContent::Load(options.contentDir ? std::filesystem::path(*options.contentDir)
                                                                : DefaultContentFolder());
    } catch (const Engine::ContentError& error) {
        return RefuseContent(error);
    }
    if (options.design && !Velmora::HasTileTemplate(*content, *options.design)) {
        std::fprintf(stderr, "velmora: --design: %s has no tile template with the platformID \"%s\"\n",
                     content->Files().tiles.c_str(), Engine::Excerpt(*options.design).c_str());
        return 2;
    }

    const auto dataDir = Engine::ResolveDataDirectory(
        options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt, "velmora");
    Engine::PreferenceStore store(dataDir / "settings.json");
    Engine::PlayerPrefs::Use(&store);

    // Made after the runtime, whose clock they read, but they outlive it: the ads' adapters
    // in the persistent scene let go of them when the runtime goes.
    std::unique_ptr<Velmora::SimulatedAds> ads;
    Engine::Runtime runtime;
    std::unique_ptr<Engine::WindowedHost> display;
    if (!options.headless) {
        try {
            const WindowSize size = options.window ? *ParseWindowSize(*options.window)
                                                   : WindowSize{Engine::SdlWindow::DefaultWidth,
                                                                Engine::SdlWindow::DefaultHeight};
            display = std::make_unique<Engine::WindowedHost>(runtime, size.width, size.height);
            ShowGameIcon(display->Window());
            const Engine::Vector2 fog = content->Ingame().fogRange;
            display->Renderer().SetFogRange(fog.x, fog.y);
        } catch (const Engine::WindowError& error) {
            std::fprintf(
                stderr,
                "velmora: cannot open the game window: %s\n"
                "  run with --headless to play without a display (or set SDL_VIDEODRIVER=offscreen)\n",
                error.what());
            return 1;
        } catch (const Engine::FontError& error) {
            std::fprintf(stderr, "velmora: cannot show the screens without their fonts: %s\n", error.what());
            return 1;
        }
    }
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
    ApplyPrefPresets(presets);
    // The desktop's helper programs run off the frame; made before, and so gone after, the
    // openers and notifications that start them.
    Engine::ChildPrograms childPrograms;
    const std::unique_ptr<Engine::UrlOpener> urlOpener = MakeUrlOpener(options.headless, childPrograms);
    Engine::UrlOpener::Use(urlOpener.get());
    // Both hosts send the leaderboard's requests over the network, polled once a frame. A
    // headless run's frames are not the wall clock's: it waits for each answer, so its log
    // is the same whatever the network's speed.
    Engine::CurlHttpClient http;
    Engine::HttpPolling httpPolling(http, options.headless ? Engine::HttpPolling::Answers::Awaited
                                                           : Engine::HttpPolling::Answers::AsTheyCome);
    runtime.AddSystem(httpPolling);
    Engine::HttpClient::Use(&http);

    ads = std::make_unique<Velmora::SimulatedAds>(runtime.GetClock(), deployment.ads);

    const std::unique_ptr<Engine::ShareSheet> shareSheet = MakeShareSheet(options.headless, childPrograms);
    Engine::ShareSheet::Use(shareSheet.get());
    // A run with a desktop schedules the reminder with the user's systemd (or keeps it in the
    // data folder and shows it itself); a headless one only logs it.
    Engine::EventNotifications loggedNotifications;
    Engine::SystemdNotifications desktopNotifications(childPrograms, dataDir / "reminder.json");
    if (options.headless) {
        Engine::LocalNotifications::Use(&loggedNotifications);
    } else {
        Engine::LocalNotifications::Use(&desktopNotifications);
        runtime.AddSystem(desktopNotifications);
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
        pointer = std::make_unique<Velmora::Autoplay>(
            options.autoplay == "reckless" ? Velmora::Autoplay::Style::Reckless
                                           : Velmora::Autoplay::Style::Careful,
            ReviveChoice(options.revive), runtime.GetClock(), &ads->cover);
    } else if (display) {
        auto mouseAndTouch = std::make_unique<Engine::SdlPointer>();
        display->Window().SetPointer(mouseAndTouch.get());
        pointer = std::move(mouseAndTouch);
    } else {
        pointer = std::make_unique<Engine::IdlePointer>();
    }
    runtime.AddSystem(*pointer);
    // The screens take their presses first; the game reads what they leave.
    Engine::UiSystem ui(*pointer);
    runtime.AddSystem(ui);
    Engine::Input::Use(&ui);
    Engine::UiSystem::Use(&ui);
    if (display) {
        ui.SetTyping(&display->Typing(), &display->Clipboard());
    }
    // After the screens: a click on an ad's close button reaches the networks in the next frame.
    runtime.AddSystem(ads->cover);
    runtime.AddSystem(ads->adsService);
    runtime.AddSystem(ads->mobileAds);

    Velmora::SceneOptions sceneOptions{options.testLevel, deployment, ads->Networks()};
    if (options.design) {
        sceneOptions.design = Velmora::DesignView{*options.design, options.start, options.end};
    }
    sceneOptions.cacheFolder = Engine::ResolveCacheDirectory("velmora");
    sceneOptions.waitForMusic = options.headless;
    Velmora::RegisterScenes(runtime.Scenes(), *content, sceneOptions);
    const std::string firstScene =
        options.design ? "Design" : options.scene.value_or(options.testLevel ? "Ingame" : "Home");
    if (!runtime.Scenes().Has(firstScene)) {
        std::fprintf(stderr, "velmora: there is no scene named \"%s\" (try \"Home\" or \"Ingame\")\n",
                     Engine::Excerpt(firstScene).c_str());
        return 2;
    }
    runtime.Scenes().LoadScene(firstScene);

    int result = 0;
    if (display) {
        const std::optional<std::filesystem::path> screenshot(options.screenshot);
        if (!display->Run(pointer.get(), options.frames, screenshot)) {
            std::fprintf(stderr, "velmora: could not write the screenshot to %s\n",
                         Engine::QuotedPath(*options.screenshot).c_str());
            result = 1;
        }
        display->Window().SetPointer(nullptr);
    } else {
        const int64_t frames = options.frames.value_or(defaultHeadlessFrames);
        for (int64_t frame = 0; frame < frames && !runtime.ContentFailure(); ++frame) {
            runtime.Step(options.dt);
        }
    }
    if (runtime.ContentFailure()) {
        result = RefuseContent(*runtime.ContentFailure());
    }
    Engine::EventLog::SetSink(nullptr, nullptr);
    Engine::PlayerPrefs::Use(nullptr);
    runtime.Scenes().UnloadActive();
    Engine::LocalNotifications::Use(nullptr);
    Engine::ShareSheet::Use(nullptr);
    Engine::UrlOpener::Use(nullptr);
    Engine::HttpClient::Use(nullptr);
    Engine::Physics::Use(nullptr);
    Engine::Input::Use(nullptr);
    Engine::Audio::Use(nullptr);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Velmora: roll the ball, grow it, smash the walls."};
    app.add_flag("--headless", options.headless, "Run without a window, audio device or real clock");
    app.add_option("--frames", options.frames, "Stop after N frames")
        ->transform(WholeNumberBetween(1, mostFrames));
    app.add_option("--dt", options.dt, "Fixed frame time in seconds for headless runs (default 1/60)")
        ->transform(NumberBetween(shortestFrameSeconds, Engine::Runtime::LongestFrameSeconds));
    app.add_option("--seed", options.seed, "Seed the random draws and the tick count, for a reproducible run")
        ->transform(WholeNumberBetween(0, std::numeric_limits<uint32_t>::max()));
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the stored settings (default: the user's data folder)");
    app.add_option("--settings", options.settingsFile,
                   "The deployment's settings file (default: settings.json in the user's configuration "
                   "folder, when there is one)")
        ->type_name("FILE");
    app.add_option("--pref", options.prefs,
                   "Preset a stored setting before the game starts, saved as the game saves it; "
                   "repeatable, each key once: VELMORA_SAVED_LEVEL=1..2147483646, VELMORA_SOUND=0|1, "
                   "VELMORA_MUSIC=0|1, VELMORA_SAVED_USERNAME=NAME")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    // The loader says what is wrong with a missing folder, with the content's exit code.
    app.add_option("--content", options.contentDir,
                   "Folder of the authored content (default: share/velmora/content of the install prefix, "
                   "or the repository's content/ for the build folder's binary)");
    app.add_option("--scene", options.scene,
                   "Scene to start in: Home (the title screen) by default, Ingame with --test-level");
    app.add_option("--test-level", options.testLevel,
                   "Play level N whatever is stored; completing it saves nothing")
        ->transform(WholeNumberBetween(1, highestTestLevel));
    app.add_flag("--events", options.events, "Print one JSON object per line for each game event");
    app.add_flag("--autoplay{careful}", options.autoplay,
                 "Let the bot play; --autoplay=reckless steers into hazards so that runs end in a burst")
        ->check(CLI::IsMember({"careful", "reckless"}));
    app.add_option("--revive", options.revive,
                   "What the bot does when offered a revive: accept (press revive and watch the video), "
                   "abandon (press revive and close the video before its end), decline (press close) or "
                   "wait (let the timer run out)")
        ->check(CLI::IsMember({"accept", "abandon", "decline", "wait"}))
        ->needs("--autoplay")
        ->capture_default_str();
    app.add_option("--ads", options.ads,
                   "How the simulated ad networks fill, over the deployment settings' ads.fill: fill (every "
                   "load), empty (none) or slow (after several seconds)")
        ->check(CLI::IsMember({"fill", "empty", "slow"}));
    app.add_option("--input", options.input,
                   "Replay a file of timed pointer events (lines: FRAME down|move|up X Y)")
        ->check(CLI::ExistingFile)
        ->excludes("--autoplay");
    app.add_option("--window", options.window,
                   "The window's first size in points, e.g. 360x640 (default 540x960; each side " +
                       std::to_string(SmallestWindowSide) + " to " + std::to_string(LargestWindowSide) + ")")
        ->type_name("WxH")
        ->check(WindowSizeRule())
        ->excludes("--headless");
    app.add_option("--screenshot", options.screenshot, "Write the last frame drawn to FILE as a PNG")
        ->excludes("--headless");
    auto* design = app.add_option("--design", options.design,
                                  "Show the tile template with this platformID, its balls, obstacles and the "
                                  "point tool's guides, with the camera circling it")
                       ->type_name("TEMPLATE")
                       ->excludes("--scene", "--test-level", "--autoplay", "--input");
    struct Guide {
        const char* flag;
        Engine::Vector3* position;
        const char* help;
    };
    for (const Guide& guide : {Guide{"--start", &options.start,
                                     "With --design: where the point tool's row starts "
                                     "(the wire cube), default 0,0,0"},
                               Guide{"--end", &options.end,
                                     "With --design: where the point tool's row ends "
                                     "(the wire sphere), default 0,0,0"}}) {
        // The check refuses a bad value before the callback sees it.
        app.add_option_function<std::string>(
               guide.flag,
               [position = guide.position](const std::string& text) { *position = *ParseVector3(text); },
               guide.help)
            ->type_name("X,Y,Z")
            ->check(CLI::Validator(
                [](std::string& text) {
                    return ParseVector3(text) ? std::string() : std::string(Vector3Rule);
                },
                ""))
            ->needs(design);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help prints its text and succeeds; a usage error is one line and exit code 2.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error);
        }
        // The parser quotes the arguments it refuses as they were given.
        std::fprintf(stderr, "velmora: %s (see --help)\n",
                     Engine::Excerpt(error.what(), Engine::LongExcerptCharacters).c_str());
        return 2;
    }
    std::vector<PrefPreset> presets;
    try {
        presets = ReadPrefPresets(options.prefs);
    } catch (const PrefPresetError& error) {
        std::fprintf(stderr, "velmora: --pref: %s (see --help)\n", error.what());
        return 2;
    }
    try {
        return Run(options, presets);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora: %s\n", error.what());
        return 1;
    }
}
