#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/WallClock.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

// The desktop's notifications, shown even when the game is closed, as a phone's are: the
// reminder is a transient timer of the user's systemd instance that runs notify-send
// (libnotify-bin) at the fire time:
//   systemd-run --user --unit=velmora-reminder --on-active=<seconds>s ... notify-send ...
// Its unit name is the game's own, so that cancelling stops exactly that timer
// (systemctl --user stop velmora-reminder.timer). Every program gets its arguments as they are,
// never through a shell, and is waited for (they return at once).
//
// Where there is no user session bus or systemd user instance (systemd-run fails), it says so
// once on stderr and keeps the reminder instead in a small file (keptFile, in the data folder,
// replaced whole); as a frame system it shows that reminder itself with notify-send when it
// falls due while the game runs. A reminder already shown stays in the desktop's notification
// list: notify-send cannot take one back.
class SystemdNotifications final : public LocalNotifications, public FrameSystem {
public:
    explicit SystemdNotifications(std::filesystem::path fileToKeepIn, WallClock clock = SystemWallSeconds)
        : keptFile(std::move(fileToKeepIn)), now(std::move(clock)) {}

    // A desktop lists no channels; there is nothing to register.
    void CreateChannel(std::string_view, std::string_view, std::string_view) override {}
    void Schedule(const Reminder& reminder) override;
    void CancelAll() override;

    void EndOfFrame() override;

    static constexpr const char* UnitName = "velmora-reminder";

private:
    bool StartTimer(const Reminder& reminder);
    void Keep(const Reminder& reminder);
    void DropKept();

    std::filesystem::path keptFile;
    WallClock now;
    std::optional<Reminder> kept;
    uint64_t temporarySerial = 0;
    bool withoutTimers = false;
};

} // namespace Engine
