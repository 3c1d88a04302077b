// The browser build's entry: the game on the page's canvas. The page (web/page/index.html)
// shows a message when the browser has no WebGL2 and a tap-to-start cover so that sound may
// start after a gesture. The stored settings live in the browser's persistent storage, so the
// game starts once it has been read.
//
// The page's address may carry `?seed=N` (a reproducible run, as --seed on the desktop) and
// `events` (the game's event log, one JSON object per console line).
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/net/fetch/FetchHttpClient.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/web/BrowserStorage.h"
#include "engine/platform/web/BrowserUrlOpener.h"
#include "engine/platform/web/BrowserVibration.h"
#include "engine/platform/web/WebHost.h"
#include "engine/platform/web/WebShareSheet.h"
#include "engine/ui/FontFace.h"
#include "game/host/GameWiring.h"
#include "game/scenes/GameContent.h"
#include "game/services/DeploymentSettings.h"

#include <emscripten.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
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
    Engine::ReportError(message);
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
// frame loop after main has returned. The backends go after the wiring that installs them.
class BrowserGame {
public:
    BrowserGame(Velmora::DeploymentSettings deployment, std::unique_ptr<Velmora::GameContent> gameContent)
        : content(std::move(gameContent)), wiring(Setup(std::move(deployment))),
          host(wiring.Runtime(), *wiring.Window()) {
        wiring.Runtime().Scenes().LoadScene("Home");
    }

    void Start() {
        host.Start(&wiring.Pointer(), [this] {
            if (wiring.Runtime().ContentFailure()) {
                Refuse(std::string("the content is not valid: ") + wiring.Runtime().ContentFailure()->what());
            }
        });
    }

private:
    Velmora::HostSetup Setup(Velmora::DeploymentSettings deployment) {
        return {
            .content = *content,
            .deployment = std::move(deployment),
            .headless = false,
            .dataFolder = dataFolder,
            .cacheFolder = cacheFolder,
            .seed = RequestedSeed(),
            .events = PageAsksForEvents() != 0 ? &std::cout : nullptr,
            .testLevel = std::nullopt,
            .design = std::nullopt,
            .urlOpener = urlOpener,
            .shareSheet = shareSheet,
            .http = http,
            // The browser has no notifications for a page that is closed: no reminder is scheduled.
            .notifications = nullptr,
            .notificationsFrame = nullptr,
            .vibration = &vibration,
            .makePointer = {},
            .presetPrefs = {},
            // Every save goes on to the browser's storage at once, so a closed tab loses nothing.
            .afterPrefSet =
                [](bool saved) {
                    if (saved) {
                        Engine::BrowserStorage::Save();
                    }
                },
        };
    }

    std::unique_ptr<Velmora::GameContent> content;
    Engine::BrowserUrlOpener urlOpener;
    Engine::FetchHttpClient http;
    Engine::WebShareSheet shareSheet;
    Engine::BrowserVibration vibration;
    Velmora::GameWiring wiring;
    Engine::WebHost host;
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
