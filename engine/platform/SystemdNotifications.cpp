#include "engine/platform/SystemdNotifications.h"

#include "engine/core/TextExcerpt.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/OsError.h"
#include "engine/platform/PosixFileOperations.h"
#include "engine/platform/UserFolders.h"
#include "engine/prefs/FileReplacement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr const char* who = "Notifications";

// notify-send's command line for the reminder; "--" keeps a title starting with '-' a title.
std::vector<std::string> NotifySend(const Reminder& reminder) {
    return {"notify-send", "--app-name=Velmora", "--icon=" + reminder.icon,
            "--",          reminder.title,       reminder.text};
}

} // namespace

void SystemdNotifications::Schedule(const Reminder& reminder) {
    if (!withoutTimers && StartTimer(reminder)) {
        return;
    }
    Keep(reminder);
}

bool SystemdNotifications::StartTimer(const Reminder& reminder) {
    const int64_t delay = std::max<int64_t>(1, reminder.fireAt - now());
    std::vector<std::string> command = {"systemd-run",
                                        "--user",
                                        "--quiet",
                                        "--collect",
                                        std::string("--unit=") + UnitName,
                                        "--description=" + reminder.title,
                                        "--on-active=" + std::to_string(delay) + "s",
                                        "--timer-property=AccuracySec=1s"};
    const std::vector<std::string> notify = NotifySend(reminder);
    command.insert(command.end(), notify.begin(), notify.end());
    if (RunToEnd(command, who, ChildErrors::Hidden) == 0) {
        return true;
    }
    withoutTimers = true;
    std::cerr << "velmora: no systemd user session to schedule the reminder in (systemd-run --user "
                 "failed); it is kept in "
              << keptFile.string() << " and shown only if it falls due while the game runs\n";
    return false;
}

void SystemdNotifications::CancelAll() {
    if (!withoutTimers) {
        // Fails quietly when no such timer is loaded, as after it has fired.
        RunToEnd({"systemctl", "--user", "stop", std::string(UnitName) + ".timer"}, who, ChildErrors::Hidden);
    }
    DropKept();
}

void SystemdNotifications::Keep(const Reminder& reminder) {
    kept = reminder;
    const nlohmann::json record = {{"fire_at", reminder.fireAt},
                                   {"title", reminder.title},
                                   {"text", reminder.text},
                                   {"icon", reminder.icon}};
    FileOperations& files = SystemFileOperations();
    std::optional<std::string> problem;
    if (const int error = CreateUserOnlyFolders(files, FolderOf(keptFile))) {
        problem = StepFailure("making the folder", error);
    } else {
        problem = ReplaceFile(files, keptFile, record.dump() + "\n", temporarySerial);
    }
    // The reminder is still shown from memory while the game runs.
    if (problem) {
        std::cerr << "velmora: could not keep the reminder in " << QuotedPath(keptFile) << " (" << *problem
                  << ")\n";
    }
}

void SystemdNotifications::DropKept() {
    kept.reset();
    std::error_code ignored;
    std::filesystem::remove(keptFile, ignored);
}

void SystemdNotifications::EndOfFrame() {
    if (!kept || now() < kept->fireAt) {
        return;
    }
    StartDetached(NotifySend(*kept), who);
    DropKept();
}

} // namespace Engine
