// The game binary: parses the command line, loads the content, and runs the frame loop.
#include "app/ContentLocation.h"
#include "app/NumberFlags.h"
#include "app/PrefPresets.h"
#include "app/VectorText.h"
#include "app/WindowIcon.h"
#include "app/WindowSize.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextExcerpt.h"
#include "engine/input/PointerScript.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/net/curl/CurlHttpClient.h"
#include "engine/platform/ChildPrograms.h"
#include "engine/platform/EventNotifications.h"
#include "engine/platform/EventShareSheet.h"
#include "engine/platform/EventUrlOpener.h"
#include "engine/platform/PosixUrlOpener.h"
#include "engine/platform/SystemdNotifications.h"
#include "engine/platform/UserFolderPaths.h"
#include "engine/platform/sdl/DesktopShareSheet.h"
#include "engine/platform/sdl/WindowedHost.h"
#include "engine/ui/FontFace.h"
#include "game/bot/Autoplay.h"
#include "game/host/GameWiring.h"
#include "game/scenes/DesignScene.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"
#include "game/services/DeploymentSettings.h"
#include "game/services/SimulatedAds.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <malloc.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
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
// Blocks above this many bytes are mapped on their own (the default threshold).
constexpr int largestHeapBlock = 128 * 1024;

// --test-level at most: the highest level the level records must serve.
constexpr int64_t highestTestLevel = 2'147'483'646;

// Exit code 2: the content cannot be used, whether found so at load, while a scene was
// assembled from it or in a frame.
int RefuseContent(const Engine::ContentError& error) {
    Engine::ReportError(std::string("cannot go on, the content is not valid:\n  ") + error.what());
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
    Engine::ReportError(std::string("cannot go on, the deployment settings are not valid:\n  ") +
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

// The pointer script cannot be read: said apart from the content's own failures.
class PointerScriptRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::unique_ptr<Engine::InputBackend> MakeScriptedPointer(const std::string& file, Engine::Runtime& runtime) {
    try {
        return std::make_unique<Engine::ScriptedPointer>(runtime.GetClock(),
                                                         Engine::PointerScript::Load(file));
    } catch (const Engine::ContentError& error) {
        throw PointerScriptRefused(error.what());
    }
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
        // A headless run has no audio device to hear the music by.
        content = Velmora::GameContent::Load(options.contentDir ? std::filesystem::path(*options.contentDir)
                                                                : DefaultContentFolder(),
                                             options.headless ? Velmora::GameContent::Music::Silent
                                                              : Velmora::GameContent::Music::Synthesised);
    } catch (const Engine::ContentError& error) {
        return RefuseContent(error);
    }
    if (options.design && !Velmora::HasTileTemplate(*content, *options.design)) {
        Engine::ReportError("--design: " + Engine::QuotedPath(content->Files().tiles) +
                            " has no tile template with the platformID \"" +
                            Engine::Excerpt(*options.design) + "\"");
        return 2;
    }

    const auto dataDir = Engine::ResolveDataDirectory(
        options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt, "velmora");
    // The desktop's helper programs run off the frame; made before, and so gone after, the
    // openers and notifications that start them.
    Engine::ChildPrograms childPrograms;
    const std::unique_ptr<Engine::UrlOpener> urlOpener = MakeUrlOpener(options.headless, childPrograms);
    const std::unique_ptr<Engine::ShareSheet> shareSheet = MakeShareSheet(options.headless, childPrograms);
    // A run with a desktop schedules the reminder with the user's systemd (or keeps it in the
    // data folder and shows it itself); a headless one only logs it.
    Engine::EventNotifications loggedNotifications;
    Engine::SystemdNotifications desktopNotifications(childPrograms, dataDir / "reminder.json");
    Engine::CurlHttpClient http;

    Velmora::HostSetup setup{
        .content = *content,
        .deployment = std::move(deployment),
        .headless = options.headless,
        .dataFolder = dataDir,
        .cacheFolder = Engine::ResolveCacheDirectory("velmora"),
        .seed = options.seed,
        .events = options.events ? &std::cout : nullptr,
        .testLevel = options.testLevel,
        .design = options.design
                      ? std::optional(Velmora::DesignView{*options.design, options.start, options.end})
                      : std::nullopt,
        .urlOpener = *urlOpener,
        .shareSheet = *shareSheet,
        .http = http,
        .notifications = options.headless ? static_cast<Engine::LocalNotifications*>(&loggedNotifications)
                                          : &desktopNotifications,
        .notificationsFrame = options.headless ? nullptr : &desktopNotifications,
        .makePointer = {},
        .presetPrefs = [&presets] { ApplyPrefPresets(presets); },
        .afterPrefSet = {},
    };
    setup.keepWindowPlace = true;
    if (options.window) {
        const WindowSize size = *ParseWindowSize(*options.window);
        setup.windowWidth = size.width;
        setup.windowHeight = size.height;
        setup.windowSizeAsked = true;
    }
    if (options.input) {
        setup.makePointer = [file = *options.input](Engine::Runtime& runtime, Velmora::SimulatedAds&) {
            return MakeScriptedPointer(file, runtime);
        };
    } else if (!options.autoplay.empty()) {
        setup.makePointer = [&options](Engine::Runtime& runtime, Velmora::SimulatedAds& ads) {
            return std::make_unique<Velmora::Autoplay>(
                options.autoplay == "reckless" ? Velmora::Autoplay::Style::Reckless
                                               : Velmora::Autoplay::Style::Careful,
                ReviveChoice(options.revive), runtime.GetClock(), &ads.cover);
        };
    }

    std::optional<Velmora::GameWiring> game;
    try {
        game.emplace(std::move(setup));
    } catch (const Engine::WindowError& error) {
        Engine::ReportError(std::string("cannot open the game window: ") + error.what() +
                            "\n  run with --headless to play without a display (or set "
                            "SDL_VIDEODRIVER=offscreen)");
        return 1;
    } catch (const Engine::FontError& error) {
        Engine::ReportError(std::string("cannot show the screens without their fonts: ") + error.what());
        return 1;
    } catch (const PointerScriptRefused& error) {
        Engine::ReportError(std::string("cannot read the pointer script:\n  ") + error.what());
        return 2;
    }
    Engine::Runtime& runtime = game->Runtime();
    const std::string firstScene =
        options.design ? "Design" : options.scene.value_or(options.testLevel ? "Ingame" : "Home");
    if (!runtime.Scenes().Has(firstScene)) {
        Engine::ReportError("there is no scene named \"" + Engine::Excerpt(firstScene) +
                            "\" (try \"Home\" or \"Ingame\")");
        return 2;
    }
    runtime.Scenes().LoadScene(firstScene);

    int result = 0;
    if (Engine::WindowedHost* display = game->Window()) {
        ShowGameIcon(display->Window());
        const std::optional<std::filesystem::path> screenshot(options.screenshot);
        if (!display->Run(&game->Pointer(), options.frames, screenshot)) {
            Engine::ReportError("could not write the screenshot to " +
                                Engine::QuotedPath(*options.screenshot));
            result = 1;
        }
    } else {
        const int64_t frames = options.frames.value_or(defaultHeadlessFrames);
        for (int64_t frame = 0; frame < frames && !runtime.ContentFailure(); ++frame) {
            runtime.Step(options.dt);
        }
    }
    if (runtime.ContentFailure()) {
        result = RefuseContent(*runtime.ContentFailure());
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    // glibc raises the size it serves by mmap each time such a block is freed, so that later
    // large blocks (the music being made, the end screen's screenshot) come from the heap or
    // a thread's arena, which keep their pages after the free: megabytes held for nothing. A
    // fixed threshold gives each large block back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, largestHeapBlock);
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
        Engine::ReportError(Engine::Excerpt(error.what(), Engine::LongExcerptCharacters) + " (see --help)");
        return 2;
    }
    std::vector<PrefPreset> presets;
    try {
        presets = ReadPrefPresets(options.prefs);
    } catch (const PrefPresetError& error) {
        Engine::ReportError(std::string("--pref: ") + error.what() + " (see --help)");
        return 2;
    }
    try {
        return Run(options, presets);
    } catch (const std::exception& error) {
        Engine::ReportError(error.what());
        return 1;
    }
}
