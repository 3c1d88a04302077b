#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/platform/ChildPrograms.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/WallClock.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

namespace Engine {

// The desktop's notifications, shown even when the game is closed, as a phone's are: the
// reminder is a transient timer of the user's systemd instance that runs notify-send
// (libnotify-bin) at the fire time, a calendar time in UTC, so that a machine asleep when it
// falls due shows it on waking:
//   systemd-run --user --unit=velmora-reminder --on-calendar='YYYY-MM-DD HH:MM:SS UTC' ... notify-send ...
// Its unit name is the game's own, so that cancelling stops exactly that timer
// (systemctl --user stop velmora-reminder.timer). Every program gets its arguments as they are,
// never through a shell, and goes through the game's ChildPrograms under one asker, so they
// run in the order asked and the frame never waits for one; their answers are heard at the
// end of a frame.
//
// Where there is no user session bus or systemd user instance (systemd-run fails), or the
// user's systemd does not answer within the time limit, it gives timers up for the run and
// keeps the reminder instead in a small file (keptFile, in the data folder, replaced whole),
// saying so once on stderr together with whether the file could be written; as a frame system
// it shows that reminder itself with notify-send when it falls due while the game runs. A
// reminder already shown stays in the desktop's notification list: notify-send cannot take one
// back. Going, it waits for the answers still to come, so a reminder asked for just before the
// game closes is kept when its timer failed.
class SystemdNotifications final : public LocalNotifications, public FrameSystem {
public:
    SystemdNotifications(ChildPrograms& childPrograms, std::filesystem::path fileToKeepIn,
                         WallClock clock = SystemWallSeconds)
        : programs(childPrograms), keptFile(std::move(fileToKeepIn)), now(std::move(clock)) {}
    ~SystemdNotifications() override;
    SystemdNotifications(const SystemdNotifications&) = delete;
    SystemdNotifications& operator=(const SystemdNotifications&) = delete;

    // A desktop lists no channels; there is nothing to register.
    void CreateChannel(std::string_view, std::string_view, std::string_view) override {}
    void Schedule(const Reminder& reminder) override;
    void CancelAll() override;

    void EndOfFrame() override;

    static constexpr const char* UnitName = "velmora-reminder";
    // The game's icon in the desktop's icon theme, as the package installs it.
    static constexpr const char* AppIcon = "velmora";

private:
    // An answer of the user's systemd still to come: to starting a timer or to stopping one.
    struct Awaited {
        std::future<ChildResult> answer;
        bool startsTimer = false;
    };

    void Hear(const ChildResult& result, bool startsTimer);
    void Keep(const Reminder& reminder);
    // Why the file could not be written, or nothing.
    [[nodiscard]] std::optional<std::string> WriteKept(const Reminder& reminder);
    void DropKept();

    ChildPrograms& programs;
    std::filesystem::path keptFile;
    WallClock now;
    std::deque<Awaited> awaited;
    // The reminder asked for last and not cancelled since.
    std::optional<Reminder> wanted;
    std::optional<Reminder> kept;
    uint64_t temporarySerial = 0;
    // Why timers are given up for this run; nothing while they are used.
    std::optional<std::string> withoutTimers;
    bool fallbackSaid = false;
};

} // namespace Engine
