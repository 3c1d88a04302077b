#include "game/services/ShareManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/platform/FileReplacement.h"
#include "engine/platform/OsError.h"
#include "engine/platform/PosixFileOperations.h"
#include "engine/platform/ScreenReader.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UserFolderCreation.h"
#include "engine/render/PngFile.h"

#include <chrono>
#include <optional>

namespace Velmora {

void ShareManager::CreateScreenshot() {
    StartTask(CRTakeScreenshot());
}

void ShareManager::Awake() {
    Engine::RemoveDeadWritersTemporaries(Engine::SystemFileOperations(), screenshotFilePath);
}

void ShareManager::OnDestroy() {
    if (lastSave.valid()) {
        lastSave.wait();
    }
}

Engine::Task ShareManager::CRTakeScreenshot() {
    // After everything of this frame has been drawn, the screens over the scene included.
    co_await Engine::WaitForEndOfFrame();
    Engine::RgbPicture picture;
    int width = 0;
    int height = 0;
    bool saved = false;
    if (Engine::ScreenReader::Current().Read(picture)) {
        width = picture.width;
        height = picture.height;
        // Each save waits for the one before, so the later picture is the one that stays. The
        // future keeps this function, and so its copy of the picture, until the next save: the
        // pixels (megabytes) are let go as soon as they are written.
        const std::shared_future<bool> saving =
            std::async(std::launch::async, [this, before = lastSave, taken = std::move(picture)]() mutable {
                if (before.valid()) {
                    before.wait();
                }
                const bool written = Save(taken);
                taken = {};
                return written;
            }).share();
        lastSave = saving;
        while (saving.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            co_await Engine::NextFrame();
        }
        saved = saving.get();
    }
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit(
            "screenshot",
            {{"path", screenshotFilePath.string()}, {"width", width}, {"height", height}, {"saved", saved}});
    }
}

bool ShareManager::Save(const Engine::RgbPicture& picture) {
    Engine::FileOperations& files = Engine::SystemFileOperations();
    std::optional<std::string> problem;
    if (const int error = Engine::CreateUserOnlyFolders(files, Engine::FolderOf(screenshotFilePath))) {
        problem = Engine::StepFailure("making the folder", error);
    } else {
        problem = Engine::WritePngFile(files, screenshotFilePath, picture, temporarySerial);
    }
    if (problem && !failureSaid) {
        Engine::ReportError("could not save the screenshot " + Engine::QuotedPath(screenshotFilePath) + " (" +
                            *problem + "); the last one is kept");
    }
    failureSaid = problem.has_value();
    return !problem;
}

// Offers the file whether or not a capture has been made: the share sheet deals with a file
// that is not there yet. Without a store page the text is the boast alone.
void ShareManager::ShareScreenshot() {
    Engine::ShareSheet::Current().ShareFile(screenshotFilePath, shareSubject,
                                            appUrl.empty() ? shareText : shareText + " " + appUrl);
}

} // namespace Velmora
