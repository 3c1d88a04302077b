#include "game/services/ShareManager.h"

#include "engine/core/EventLog.h"
#include "engine/platform/OsError.h"
#include "engine/platform/PosixFileOperations.h"
#include "engine/platform/ScreenReader.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/PngFile.h"

#include <iostream>
#include <optional>

namespace Velmora {

void ShareManager::CreateScreenshot() {
    StartTask(CRTakeScreenshot());
}

Engine::Task ShareManager::CRTakeScreenshot() {
    // After everything of this frame has been drawn, the screens over the scene included.
    co_await Engine::WaitForEndOfFrame();
    Engine::RgbPicture picture;
    Engine::ScreenReader* reader = Engine::ScreenReader::Current();
    const bool saved = reader != nullptr && reader->Read(picture) && Save(picture);
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("screenshot", {{"path", screenshotFilePath.string()},
                                              {"width", picture.width},
                                              {"height", picture.height},
                                              {"saved", saved}});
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
        std::cerr << "velmora: could not save the screenshot " << screenshotFilePath.string() << " ("
                  << *problem << "); the last one is kept\n";
    }
    failureSaid = problem.has_value();
    return !problem;
}

// Offers the file whether or not a capture has been made: the share sheet deals with a file
// that is not there yet.
void ShareManager::ShareScreenshot() {
    if (Engine::ShareSheet* sheet = Engine::ShareSheet::Current()) {
        sheet->ShareFile(screenshotFilePath, shareSubject, shareText + " " + appUrl);
    }
}

} // namespace Velmora
