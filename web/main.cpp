// The browser build's entry: the game on the page's canvas. The page (web/page/index.html)
// shows a message when the browser has no WebGL2 and a tap-to-start cover so that sound may
// start after a gesture. The stored settings live in the browser's persistent storage, so the
// game starts once it has been read.
//
// The page's address may carry `?seed=N` (a reproducible run, as --seed on the desktop) and
// `events` (the game's event log, one JSON object per console line).
#include "engine/content/ContentError.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpPolling.h"
#include "engine/net/fetch/FetchHttpClient.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/sdl/OpenAudioDevice.h"
#include "engine/platform/sdl/SdlPointer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/web/BrowserStorage.h"
#include "engine/platform/web/BrowserUrlOpener.h"
#include "engine/platform/web/WebHost.h"
#include "engine/platform/web/WebShareSheet.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Scenes.h"
#include "game/services/DeploymentSettings.h"
#include "game/services/SimulatedAds.h"

#include <emscripten.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

// Where the build packs the content and the deployment settings, and where the stored
// settings and the screenshot live in the page's file system.
const std::filesystem::path contentFolder = "/content";
const std::filesystem::path configFolder = "/config";
const std::filesystem::path dataFolder = "/data";
const std::filesystem::path cacheFolder = "/cache";

// clang-format off
EM_JS(void, ShowPageMessage, (const char* text), {
    if (Module.velmoraShowMessage) {
        Module.velmoraShowMessage(UTF8ToString(text));
    }
});
EM_JS(void, TellPageStarted, (), {
    if (Module.velmoraStarted) {
        Module.velmoraStarted();
    }
});
EM_JS(int, PageAsksForEvents, (), {
    return new URLSearchParams(window.location.search).has("events") ? 1 : 0;
});
// The seed as text, or an empty text for none. The caller frees it.
EM_JS(char*, PageSeed, (), {
    const seed = new URLSearchParams(window.location.search).get("seed") || "";
    return stringToNewUTF8(seed);
});
// clang-format on

void Refuse(const std::string& message) {
    std::fprintf(stderr, "velmora: %s\n", message.c_str());
    ShowPageMessage(message.c_str());
}

std::optional<uint32_t> RequestedSeed() {
    char* text = PageSeed();
    const std::string seed(text);
    std::free(text);
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
    if (seed.empty() || error != std::errc{} || end != seed.data() + seed.size()) {
        return std::nullopt;
    }
    return value;
}

// Everything a running game holds, alive for as long as the page: the browser calls the
// frame loop after main has returned. Members are made in the order the desktop's main makes
// them and go in the reverse order.
class BrowserGame {
public:
    BrowserGame(Velmora::DeploymentSettings settings, std::unique_ptr<Velmora::GameContent> gameContent)
        : deployment(std::move(settings)), content(std::move(gameContent)),
          store(dataFolder / "settings.json"), host(runtime) {
        const Engine::Vector2 fog = content->Ingame().fogRange;
        host.Windowed().Renderer().SetFogRange(fog.x, fog.y);
        audio = Engine::OpenAudioDevice(Engine::AudioOutput::SoundCard, runtime.GetClock());
        audioInstalled.emplace(Engine::Audio::Use(*audio));
        runtime.AddSystem(physics);
        if (const std::optional<uint32_t> seed = RequestedSeed()) {
            Engine::Random::InitState(*seed);
            const int64_t ticks = *seed;
            runtime.GetClock().SetTickCountSource([ticks] { return ticks; });
        }
        const bool logEvents = PageAsksForEvents() != 0;
        if (logEvents) {
            Engine::EventLog::SetSink(&std::cout, &runtime.GetClock());
        }
        // Every save goes on to the browser's storage at once, so a closed tab loses nothing.
        store.SetChangeObserver(
            [logEvents](std::string_view key, const Engine::PreferenceStore::Value& value, bool saved) {
                if (saved) {
                    Engine::BrowserStorage::Save();
                }
                if (logEvents) {
                    nlohmann::json shown = std::visit([](const auto& v) { return nlohmann::json(v); }, value);
                    Engine::EventLog::Emit("pref_set",
                                           {{"key", std::string(key)}, {"value", shown}, {"saved", saved}});
                }
            });
        runtime.AddSystem(httpPolling);
        ads = std::make_unique<Velmora::SimulatedAds>(runtime.GetClock(), deployment.ads);
        // The browser has no notifications for a page that is closed: no reminder is scheduled.

        host.Windowed().Window().SetPointer(&pointer);
        runtime.AddSystem(pointer);
        runtime.AddSystem(ui);
        ui.SetTyping(&host.Windowed().Typing(), &host.Windowed().Clipboard());
        runtime.AddSystem(ads->cover);
        runtime.AddSystem(ads->adsService);
        runtime.AddSystem(ads->mobileAds);

        Velmora::SceneOptions sceneOptions{std::nullopt, deployment, ads->Networks()};
        sceneOptions.cacheFolder = cacheFolder;
        Velmora::RegisterScenes(runtime.Scenes(), *content, sceneOptions);
        runtime.Scenes().LoadScene("Home");
    }

    void Start() {
        host.Start(&pointer, [this] {
            if (runtime.ContentFailure()) {
                Refuse(std::string("the content is not valid: ") + runtime.ContentFailure()->what());
            }
        });
    }

private:
    Velmora::DeploymentSettings deployment;
    std::unique_ptr<Velmora::GameContent> content;
    Engine::PreferenceStore store;
    Engine::BackendSlot<Engine::Preferences>::Scope storeInstalled = Engine::PlayerPrefs::Use(store);
    std::unique_ptr<Velmora::SimulatedAds> ads;
    Engine::Runtime runtime;
    Engine::WebHost host;
    std::unique_ptr<Engine::AudioDevice> audio;
    std::optional<Engine::BackendSlot<Engine::AudioDevice>::Scope> audioInstalled;
    Engine::PhysicsWorld physics;
    Engine::BackendSlot<Engine::PhysicsWorld>::Scope physicsInstalled = Engine::Physics::Use(physics);
    Engine::BrowserUrlOpener urlOpener;
    Engine::BackendSlot<Engine::UrlOpener>::Scope urlOpenerInstalled = Engine::UrlOpener::Use(urlOpener);
    Engine::FetchHttpClient http;
    Engine::HttpPolling httpPolling{http};
    Engine::BackendSlot<Engine::HttpClient>::Scope httpInstalled = Engine::HttpClient::Use(http);
    Engine::WebShareSheet shareSheet;
    Engine::BackendSlot<Engine::ShareSheet>::Scope shareSheetInstalled = Engine::ShareSheet::Use(shareSheet);
    Engine::SdlPointer pointer;
    Engine::UiSystem ui{pointer};
    Engine::BackendSlot<const Engine::InputBackend>::Scope inputInstalled = Engine::Input::Use(ui);
    Engine::BackendSlot<Engine::UiSystem>::Scope uiInstalled = Engine::UiSystem::Use(ui);
};

std::unique_ptr<BrowserGame> game;

void StartGame() {
    Velmora::DeploymentSettings deployment;
    std::unique_ptr<Velmora::GameContent> content;
    try {
        deployment = Velmora::ReadDeploymentSettings(std::nullopt, configFolder);
        content = Velmora::GameContent::Load(contentFolder);
    } catch (const Engine::ContentError& error) {
        Refuse(std::string("the packed files are not valid: ") + error.what());
        return;
    }
    try {
        game = std::make_unique<BrowserGame>(std::move(deployment), std::move(content));
        game->Start();
        TellPageStarted();
    } catch (const Engine::WindowError& error) {
        Refuse(std::string("this browser offers no WebGL2: ") + error.what());
    } catch (const Engine::FontError& error) {
        Refuse(std::string("the screens' fonts are missing: ") + error.what());
    } catch (const std::exception& error) {
        Refuse(error.what());
    }
}

} // namespace

int main() {
    Engine::BrowserStorage::Mount(dataFolder, [](bool) { StartGame(); });
    return 0;
}
