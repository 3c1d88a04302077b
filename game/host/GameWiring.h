#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/BackendSlot.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/input/SteeringInput.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpPolling.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/WindowPlaceFile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/WindowedHost.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"
#include "game/services/DeploymentSettings.h"
#include "game/services/SimulatedAds.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

namespace Velmora {

// What a host hands the wiring: where things live, how it runs, and the platform's backends,
// which the host makes before the wiring and which outlive it.
struct HostSetup {
    const GameContent& content;
    DeploymentSettings deployment;
    // Without a window: silent, the web answers awaited each frame, the music waited for.
    bool headless = false;
    // The window's first size, when there is one.
    int windowWidth = Engine::SdlWindow::DefaultWidth;
    int windowHeight = Engine::SdlWindow::DefaultHeight;
    // The size was asked for (--window): it wins over the size the window was last closed at.
    bool windowSizeAsked = false;
    // The desktop's: the window opens where it was last closed, kept in window.json in the
    // data folder. A page's canvas has the size the page gives it.
    bool keepWindowPlace = false;
    // The folder of the stored settings (settings.json).
    std::filesystem::path dataFolder;
    // Where the share service keeps its screenshot.
    std::filesystem::path cacheFolder;
    // Seeds the random draws and the tick count, for a reproducible run.
    std::optional<uint32_t> seed;
    // Where the event log goes; none: no log.
    std::ostream* events = nullptr;
    std::optional<int32_t> testLevel;
    std::optional<DesignView> design;

    Engine::UrlOpener& urlOpener;
    Engine::ShareSheet& shareSheet;
    Engine::HttpClient& http;
    // None: no reminder is ever scheduled.
    Engine::LocalNotifications* notifications = nullptr;
    // The notifications' turn in the frame, when they need one.
    Engine::FrameSystem* notificationsFrame = nullptr;
    // None: nothing ever vibrates.
    Engine::Vibration* vibration = nullptr;
    // Makes the device pointer; without it the window's mouse and touch drive the game, or an
    // idle pointer when there is no window.
    std::function<std::unique_ptr<Engine::InputBackend>(Engine::Runtime&, SimulatedAds&)> makePointer;
    // Runs once the stored settings are logged, before the first scene loads.
    std::function<void()> presetPrefs;
    // After each stored setting's set, with whether it reached the disk.
    std::function<void(bool saved)> afterPrefSet;
};

// The game's frame systems and backends, wired the same way for every host. Each member
// installs itself (added to the runtime, put in its backend slot) when made and takes itself
// out when it goes, so the members below are, in order, the frame's order of systems and the
// order they are made in; they go in the reverse order. Throws Engine::WindowError and
// Engine::FontError when the window cannot be shown, and what makePointer throws.
class GameWiring {
public:
    explicit GameWiring(HostSetup setup);
    GameWiring(const GameWiring&) = delete;
    GameWiring& operator=(const GameWiring&) = delete;

    Engine::Runtime& Runtime() { return runtime; }
    // Null without a window.
    Engine::WindowedHost* Window() { return window.get(); }
    Engine::InputBackend& Pointer() { return *pointer; }

private:
    // A frame system in the runtime for as long as this lives (none: nothing).
    class AddedSystem {
    public:
        AddedSystem(Engine::Runtime& runtime, Engine::FrameSystem* system);
        ~AddedSystem();
        AddedSystem(const AddedSystem&) = delete;
        AddedSystem& operator=(const AddedSystem&) = delete;

    private:
        Engine::Runtime& in;
        Engine::FrameSystem* added;
    };

    // Seeds the random draws and the tick count when made.
    struct SeededDraws {
        SeededDraws(Engine::Runtime& runtime, std::optional<uint32_t> seed);
    };

    // The window's mouse and touch, hooked to the window while this lives.
    class WindowPointer {
    public:
        WindowPointer(Engine::WindowedHost* window, Engine::InputBackend& pointer, bool fromWindow);
        ~WindowPointer();
        WindowPointer(const WindowPointer&) = delete;
        WindowPointer& operator=(const WindowPointer&) = delete;

    private:
        Engine::WindowedHost* hooked = nullptr;
    };

    // Writes the window's place to the file when it goes (none: nothing).
    class KeptWindowPlace {
    public:
        KeptWindowPlace(Engine::WindowedHost* window, Engine::WindowPlaceFile& file)
            : kept(window), into(file) {}
        ~KeptWindowPlace();
        KeptWindowPlace(const KeptWindowPlace&) = delete;
        KeptWindowPlace& operator=(const KeptWindowPlace&) = delete;

    private:
        Engine::WindowedHost* kept;
        Engine::WindowPlaceFile& into;
    };

    // Unloads the active scene when it goes, while the backends it uses are all still there.
    class ActiveSceneUnload {
    public:
        explicit ActiveSceneUnload(Engine::Runtime& runtime) : scenes(runtime) {}
        ~ActiveSceneUnload();
        ActiveSceneUnload(const ActiveSceneUnload&) = delete;
        ActiveSceneUnload& operator=(const ActiveSceneUnload&) = delete;

    private:
        Engine::Runtime& scenes;
    };

    // The event log and the "pref_set" entries of the stored settings, then the presets. The
    // log ends first when the wiring goes, so that taking the game apart logs nothing.
    class EventLogging {
    public:
        EventLogging(const HostSetup& setup, Engine::Runtime& runtime, Engine::PreferenceStore& store);
        ~EventLogging();
        EventLogging(const EventLogging&) = delete;
        EventLogging& operator=(const EventLogging&) = delete;

    private:
        bool logging;
    };

    std::unique_ptr<Engine::InputBackend> MakePointer(const HostSetup& setup);

    Engine::PreferenceStore store;
    Engine::BackendSlot<Engine::Preferences>::Scope storeInstalled;
    // Made after the runtime, whose clock they read (see madeAds), but they outlive it: the
    // ads' adapters in the persistent scene let go of them when the runtime goes.
    std::unique_ptr<SimulatedAds> ads;
    Engine::Runtime runtime;
    // The window opens where it was last closed, kept beside the stored settings.
    Engine::WindowPlaceFile windowPlaceFile;
    // The renderer, the screens over it and the capture: the frame's drawing.
    std::unique_ptr<Engine::WindowedHost> window;
    // Keeps the window's place when the game ends, before the window goes.
    KeptWindowPlace windowPlaceKept;
    // The window's keys and game controllers steer the ball.
    std::optional<Engine::BackendSlot<const Engine::SteeringInput>::Scope> steeringInstalled;
    std::unique_ptr<Engine::AudioDevice> audio;
    Engine::BackendSlot<Engine::AudioDevice>::Scope audioInstalled;
    Engine::PhysicsWorld physics;
    AddedSystem physicsAdded;
    Engine::BackendSlot<Engine::PhysicsWorld>::Scope physicsInstalled;
    SeededDraws seeded;
    Engine::BackendSlot<Engine::UrlOpener>::Scope urlOpenerInstalled;
    Engine::HttpPolling httpPolling;
    AddedSystem httpPollingAdded;
    Engine::BackendSlot<Engine::HttpClient>::Scope httpInstalled;
    SimulatedAds& madeAds;
    Engine::BackendSlot<Engine::ShareSheet>::Scope shareSheetInstalled;
    std::optional<Engine::BackendSlot<Engine::LocalNotifications>::Scope> notificationsInstalled;
    AddedSystem notificationsAdded;
    std::optional<Engine::BackendSlot<Engine::Vibration>::Scope> vibrationInstalled;
    // The device pointer, then the screens over it, which take their presses first: the game
    // reads what they leave.
    std::unique_ptr<Engine::InputBackend> pointer;
    AddedSystem pointerAdded;
    WindowPointer windowPointer;
    Engine::UiSystem ui;
    AddedSystem uiAdded;
    Engine::BackendSlot<const Engine::InputBackend>::Scope inputInstalled;
    Engine::BackendSlot<Engine::UiSystem>::Scope uiInstalled;
    // After the screens: a click on an ad's close button reaches the networks in the next frame.
    AddedSystem adCoverAdded;
    AddedSystem adsServiceAdded;
    AddedSystem mobileAdsAdded;
    // Last but the log: the scene goes before any backend does.
    ActiveSceneUnload sceneUnload;
    EventLogging eventLogging;
};

} // namespace Velmora
