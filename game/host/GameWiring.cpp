/*
 * Builds a running game from one HostSetup: storage, window, audio, physics, web, ads, pointer and
 * screens, then the scenes. Nearly all of it happens in the constructor's initializer list, which
 * runs in the order the members are declared, so a member may use only those declared above it.
 * The small guard classes undo their own step on destruction, in reverse. The constructor's body
 * runs last and moves out of the setup what the initializers no longer need.
 */
#include "game/host/GameWiring.h"

#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/input/IdlePointer.h"
#include "engine/platform/sdl/OpenAudioDevice.h"
#include "engine/platform/sdl/SdlPointer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <variant>

namespace Velmora {
namespace {

// The host's backend in its slot, when the host has one.
template <class Backend>
std::optional<typename Engine::BackendSlot<Backend>::Scope> InstallGiven(Backend* backend) {
    // An empty optional leaves the slot as it was; otherwise the returned scope holds the
    // installation for as long as the member lives.
    if (backend == nullptr) {
        return std::nullopt;
    }
    return Backend::Use(*backend);
}

std::unique_ptr<Engine::WindowedHost> OpenWindow(const HostSetup& setup, Engine::Runtime& runtime,
                                                 const Engine::WindowPlaceFile& placeFile) {
    if (setup.headless) {
        return nullptr;
    }
    // An asked-for size replaces only the stored width and height, so the window still opens at
    // its stored corner. With no stored place, the setup's size is used and no corner is passed.
    std::optional<Engine::WindowPlace> place = setup.keepWindowPlace ? placeFile.Read() : std::nullopt;
    if (place && setup.windowSizeAsked) {
        place->width = setup.windowWidth;
        place->height = setup.windowHeight;
    }
    auto window =
        place ? std::make_unique<Engine::WindowedHost>(runtime, place->width, place->height, place->corner)
              : std::make_unique<Engine::WindowedHost>(runtime, setup.windowWidth, setup.windowHeight);
    const Engine::Vector2 fog = setup.content.Ingame().fogRange;
    window->Renderer().SetFogRange(fog.x, fog.y);
    return window;
}

std::optional<Engine::BackendSlot<const Engine::SteeringInput>::Scope>
InstallSteering(Engine::WindowedHost* window, const GameContent& content) {
    if (window == nullptr) {
        return std::nullopt;
    }
    window->Window().SetStickDeadZone(content.Ingame().keySteering.stickDeadZone);
    return Engine::SteeringInput::Use(window->Window());
}

} // namespace

GameWiring::AddedSystem::AddedSystem(Engine::Runtime& runtime, Engine::FrameSystem* system)
    : in(runtime), added(system) {
    if (added != nullptr) {
        in.AddSystem(*added);
    }
}

// The system must still be alive here, which holds because each guard is declared after the system
// it adds.
GameWiring::AddedSystem::~AddedSystem() {
    if (added != nullptr) {
        in.RemoveSystem(*added);
    }
}

GameWiring::KeptWindowPlace::~KeptWindowPlace() {
    if (kept == nullptr) {
        return;
    }
    // When the window reports no place, the file is left untouched and keeps what was stored
    // before.
    if (const std::optional<Engine::WindowPlace> place = kept->Window().Place()) {
        into.Write(*place);
    }
}

GameWiring::SeededDraws::SeededDraws(Engine::Runtime& runtime, std::optional<uint32_t> seed) {
    if (!seed) {
        return;
    }
    // Both the global generator and the tick count the shuffle is seeded from.
    Engine::Random::InitState(*seed);
    // Copied into the lambda because the seed is a parameter that ends with this constructor,
    // while the clock keeps the source. The wider type holds each 32-bit seed unchanged:
    // 4294967295 stays positive.
    const int64_t ticks = *seed;
    runtime.GetClock().SetTickCountSource([ticks] { return ticks; });
}

// The cast below is unchecked. It holds because a window together with fromWindow, which means no
// makePointer was given, is exactly the case in which MakePointer returns an SdlPointer.
GameWiring::WindowPointer::WindowPointer(Engine::WindowedHost* window, Engine::InputBackend& pointer,
                                         bool fromWindow) {
    if (window == nullptr || !fromWindow) {
        return;
    }
    hooked = window;
    hooked->Window().SetPointer(static_cast<Engine::SdlPointer*>(&pointer));
}

// Runs before the pointer is destroyed, so the window is never left with a dangling one.
GameWiring::WindowPointer::~WindowPointer() {
    if (hooked != nullptr) {
        hooked->Window().SetPointer(nullptr);
    }
}

GameWiring::ActiveSceneUnload::~ActiveSceneUnload() {
    scenes.Scenes().UnloadActive();
}

GameWiring::EventLogging::EventLogging(const HostSetup& setup, Engine::Runtime& runtime,
                                       Engine::PreferenceStore& store)
    : logging(setup.events != nullptr) {
    if (logging) {
        Engine::EventLog::SetSink(setup.events, &runtime.GetClock());
    }
    // The observer owns a copy of the callback, since the store outlives both the setup and this
    // object. The callback runs for each change reported, whether or not there is a log.
    store.SetChangeObserver([afterSet = setup.afterPrefSet](std::string_view key,
                                                            const Engine::PreferenceStore::Value& value,
                                                            bool saved) {
        if (afterSet) {
            afterSet(saved);
        }
        if (!Engine::EventLog::Enabled()) {
            return;
        }
        // The visit gives the JSON value the type the setting is stored as, so a number is logged
        // as a number and not as text.
        nlohmann::json shown = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
        Engine::EventLog::Emit("pref_set", {{"key", std::string(key)}, {"value", shown}, {"saved", saved}});
    });
    // Comes after the sink and the observer are set, so that what the presets store is reported
    // like any other change.
    if (setup.presetPrefs) {
        setup.presetPrefs();
    }
}

GameWiring::EventLogging::~EventLogging() {
    if (logging) {
        Engine::EventLog::SetSink(nullptr, nullptr);
    }
}

// Headless runs are silent; with a window the sound card plays, or silence when there is none.
// A headless run's frames are not the wall clock's: it waits for each web answer, so its log is
// the same whatever the network's speed.
GameWiring::GameWiring(HostSetup setup)
    : store(setup.dataFolder / "settings.json"), storeInstalled(Engine::PlayerPrefs::Use(store)),
      windowPlaceFile(setup.dataFolder / "window.json"), window(OpenWindow(setup, runtime, windowPlaceFile)),
      windowPlaceKept(setup.keepWindowPlace ? window.get() : nullptr, windowPlaceFile),
      steeringInstalled(InstallSteering(window.get(), setup.content)),
      audio(Engine::OpenAudioDevice(
          setup.headless ? Engine::AudioOutput::Silent : Engine::AudioOutput::SoundCard, runtime.GetClock())),
      audioInstalled(Engine::Audio::Use(*audio)), physicsAdded(runtime, &physics),
      physicsInstalled(Engine::Physics::Use(physics)), seeded(runtime, setup.seed),
      urlOpenerInstalled(Engine::UrlOpener::Use(setup.urlOpener)),
      httpPolling(setup.http, setup.headless ? Engine::HttpPolling::Answers::Awaited
                                             : Engine::HttpPolling::Answers::AsTheyCome),
      httpPollingAdded(runtime, &httpPolling), httpInstalled(Engine::HttpClient::Use(setup.http)),
      madeAds(*(ads = std::make_unique<SimulatedAds>(runtime.GetClock(), setup.deployment.ads))),
      shareSheetInstalled(Engine::ShareSheet::Use(setup.shareSheet)),
      notificationsInstalled(InstallGiven(setup.notifications)),
      notificationsAdded(runtime, setup.notificationsFrame),
      vibrationInstalled(InstallGiven(setup.vibration)), pointer(MakePointer(setup)),
      pointerAdded(runtime, pointer.get()), windowPointer(window.get(), *pointer, !setup.makePointer),
      ui(*pointer), uiAdded(runtime, &ui), inputInstalled(Engine::Input::Use(ui)),
      uiInstalled(Engine::UiSystem::Use(ui)), adCoverAdded(runtime, &madeAds.cover),
      adsServiceAdded(runtime, &madeAds.adsService), mobileAdsAdded(runtime, &madeAds.mobileAds),
      sceneUnload(runtime), eventLogging(setup, runtime, store) {
    if (window) {
        ui.SetTyping(&window->Typing(), &window->Clipboard());
    }
    // The deployment can be moved only now: the ads were made from its settings in the initializer
    // list.
    SceneOptions sceneOptions{setup.testLevel, std::move(setup.deployment), madeAds.Networks()};
    sceneOptions.design = std::move(setup.design);
    sceneOptions.cacheFolder = std::move(setup.cacheFolder);
    sceneOptions.waitForMusic = setup.headless;
    RegisterScenes(runtime.Scenes(), setup.content, sceneOptions);
}

// Called from the initializer list, so it may use just the members declared before the pointer:
// the runtime, the window and the ads among them. A host's own maker wins even when there is a
// window.
std::unique_ptr<Engine::InputBackend> GameWiring::MakePointer(const HostSetup& setup) {
    if (setup.makePointer) {
        return setup.makePointer(runtime, madeAds);
    }
    if (window) {
        return std::make_unique<Engine::SdlPointer>();
    }
    return std::make_unique<Engine::IdlePointer>();
}

} // namespace Velmora
