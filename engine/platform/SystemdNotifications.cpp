#include "engine/platform/SystemdNotifications.h"

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/platform/FileReplacement.h"
#include "engine/platform/OsError.h"
#include "engine/platform/PosixFileOperations.h"
#include "engine/platform/UserFolderCreation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr const char* who = "Notifications";

// The icon the desktop shows for the app package's icon resource: "icon", the app's own, is
// installed in the icon theme as the game's icon (packaging/); any other name is a theme's.
std::string ThemeIcon(const std::string& resource) {
    return resource == "icon" ? SystemdNotifications::AppIcon : resource;
}

// notify-send's command line for the reminder; "--" keeps a title starting with '-' a title.
std::vector<std::string> NotifySend(const Reminder& reminder) {
    return {"notify-send", "--app-name=Velmora", "--icon=" + ThemeIcon(reminder.icon),
            "--",          reminder.title,       reminder.text};
}

// The fire time as an absolute calendar time in UTC: a wall-clock timer, so that a machine
// that slept through it shows the reminder on waking rather than the sleep's length later.
std::string CalendarTime(int64_t fireAt) {
    const std::time_t seconds = static_cast<std::time_t>(fireAt);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S UTC", &utc);
    return std::string(text.data(), length);
}

} // namespace

SystemdNotifications::~SystemdNotifications() {
    for (Awaited& answer : awaited) {
        Hear(answer.answer.get(), answer.startsTimer);
    }
}

void SystemdNotifications::Schedule(const Reminder& reminder) {
    wanted = reminder;
    if (withoutTimers) {
        Keep(reminder);
        return;
    }
    std::vector<std::string> command = {"systemd-run",
                                        "--user",
                                        "--quiet",
                                        "--collect",
                                        std::string("--unit=") + UnitName,
                                        "--description=" + reminder.title,
                                        "--on-calendar=" + CalendarTime(std::max(reminder.fireAt, now() + 1)),
                                        "--timer-property=AccuracySec=1s",
                                        "--timer-property=Persistent=true"};
    const std::vector<std::string> notify = NotifySend(reminder);
    command.insert(command.end(), notify.begin(), notify.end());
    awaited.push_back({programs.Run({std::move(command), who, ChildErrors::Hidden}), true});
}

void SystemdNotifications::CancelAll() {
    wanted.reset();
    if (!withoutTimers) {
        // Fails quietly when no such timer is loaded, as after it has fired.
        awaited.push_back({programs.Run({{"systemctl", "--user", "stop", std::string(UnitName) + ".timer"},
                                         who,
                                         ChildErrors::Hidden}),
                           false});
    }
    DropKept();
}

// A timer that could not be started, or a user systemd that does not answer, gives timers up
// for the run; the reminder asked for last is kept instead.
void SystemdNotifications::Hear(const ChildResult& result, bool startsTimer) {
    if (withoutTimers || result.Succeeded() || (!startsTimer && result.end != ChildResult::End::OutOfTime)) {
        return;
    }
    const std::string program = startsTimer ? "systemd-run --user" : "systemctl --user";
    switch (result.end) {
    case ChildResult::End::NotStarted:
    case ChildResult::End::Closing:
        withoutTimers = program + " could not be started";
        break;
    case ChildResult::End::OutOfTime:
        withoutTimers = program + " did not answer in time";
        break;
    default:
        withoutTimers = program + " failed";
        break;
    }
    if (wanted) {
        Keep(*wanted);
    }
}

void SystemdNotifications::Keep(const Reminder& reminder) {
    kept = reminder;
    const std::optional<std::string> problem = WriteKept(reminder);
    // The reminder is still shown from memory while the game runs.
    const std::string shownWhileRunning = "shown only if it falls due while the game runs";
    std::string said;
    if (!fallbackSaid) {
        fallbackSaid = true;
        said = "no systemd user session to schedule the reminder in (" + *withoutTimers + ")";
        said += problem
                    ? ", and it could not be kept in " + QuotedPath(keptFile) + " (" + *problem + "); it is "
                    : "; it is kept in " + QuotedPath(keptFile) + " and ";
    } else if (problem) {
        said = "could not keep the reminder in " + QuotedPath(keptFile) + " (" + *problem + "); it is ";
    } else {
        return;
    }
    // Without timers the reminder still works while the game runs; losing the file loses it.
    WriteLogLine(problem ? LogSeverity::Error : LogSeverity::Warning, said + shownWhileRunning);
}

std::optional<std::string> SystemdNotifications::WriteKept(const Reminder& reminder) {
    const nlohmann::json record = {{"fire_at", reminder.fireAt},
                                   {"title", reminder.title},
                                   {"text", reminder.text},
                                   {"icon", reminder.icon}};
    FileOperations& files = SystemFileOperations();
    if (const int error = CreateUserOnlyFolders(files, FolderOf(keptFile))) {
        return StepFailure("making the folder", error);
    }
    return ReplaceFile(files, keptFile, record.dump() + "\n", temporarySerial);
}

void SystemdNotifications::DropKept() {
    kept.reset();
    // With an error_code, remove reports failures there instead of throwing; a file that does not
    // exist is no error.
    std::error_code ignored;
    std::filesystem::remove(keptFile, ignored);
}

void SystemdNotifications::EndOfFrame() {
    while (!awaited.empty() &&
           awaited.front().answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Awaited answer = std::move(awaited.front());
        awaited.pop_front();
        Hear(answer.answer.get(), answer.startsTimer);
    }
    if (!kept || now() < kept->fireAt) {
        return;
    }
    programs.Run({NotifySend(*kept), who});
    DropKept();
}

} // namespace Engine
