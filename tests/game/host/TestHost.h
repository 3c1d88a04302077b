#pragma once

#include "engine/net/HttpClient.h"
#include "engine/platform/EventNotifications.h"
#include "engine/platform/EventShareSheet.h"
#include "engine/platform/EventUrlOpener.h"
#include "engine/platform/Vibration.h"
#include "game/host/GameWiring.h"
#include "game/scenes/GameContent.h"

#include <filesystem>
#include <sstream>

namespace Velmora::Testing {

// The backends a test's wiring runs on, as a headless run's: the openers, the share sheet and
// the notifications only log, and no request leaves the machine.
struct TestHostBackends {
    // Seeded, logging to events, stored settings in dataFolder; no pointer or preset hooks.
    HostSetup Setup(const GameContent& content, const std::filesystem::path& dataFolder, bool headless) {
        return {.content = content,
                .deployment = {},
                .headless = headless,
                .dataFolder = dataFolder,
                .cacheFolder = dataFolder / "cache",
                .seed = 7,
                .events = &events,
                .testLevel = std::nullopt,
                .design = std::nullopt,
                .urlOpener = opener,
                .shareSheet = sheet,
                .http = offline,
                .notifications = &notifications,
                .notificationsFrame = nullptr,
                .vibration = &motor,
                .makePointer = {},
                .presetPrefs = {},
                .afterPrefSet = {}};
    }

    std::ostringstream events;
    Engine::EventUrlOpener opener;
    Engine::EventShareSheet sheet;
    Engine::NullHttpClient offline;
    Engine::EventNotifications notifications;
    Engine::NoVibration motor;
};

} // namespace Velmora::Testing
