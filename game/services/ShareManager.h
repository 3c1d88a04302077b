#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/platform/ScreenReader.h"
#include "game/services/ShareService.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <string>

namespace Velmora {

// Screenshot sharing: a picture of the screen as drawn at the end of the frame a run ends in,
// kept in the cache folder's one "Screenshot.png" (replaced by each capture), offered with a
// short boast and the store address through the platform's share sheet (Engine::ShareSheet).
// Without a screen reader (a headless run draws nothing) a capture writes no file; the
// "screenshot" event then says it saved nothing. The picture is read back on the main thread
// and encoded and written on a thread of its own (PNG encoding takes a couple of frames), one
// picture after the other in the order they were taken; the event comes in the frame after
// the file is written.
class ShareManager : public Engine::Behaviour<ShareManager>, public ShareService {
public:
    ShareManager() = default;
    ShareManager(std::string storeUrl, std::filesystem::path cacheFolder)
        : appUrl(std::move(storeUrl)), screenshotFilePath(std::move(cacheFolder) / "Screenshot.png") {}

    void CreateScreenshot() override;
    void ShareScreenshot() override;
    const std::string& AppUrl() const override { return appUrl; }
    const std::filesystem::path& ScreenshotFilePath() const { return screenshotFilePath; }

protected:
    // Removes the pictures an earlier run left half written when it was killed; those of
    // another running copy of the game are its own and stay.
    void Awake() override;
    // Waits for the pictures still being written: none is lost when the game quits.
    void OnDestroy() override;

private:
    Engine::Task CRTakeScreenshot();
    // Writes the picture; a failure keeps the old file and is said once on stderr until a
    // capture works again.
    [[nodiscard]] bool Save(const Engine::RgbPicture& picture);

    std::string shareText = "Can you beat my score!!!";
    std::string shareSubject = "Share With";
    std::string appUrl;
    std::filesystem::path screenshotFilePath = "Screenshot.png";
    uint64_t temporarySerial = 0;
    bool failureSaid = false;
    // The last save started; each waits for the one before.
    std::shared_future<bool> lastSave;
};

} // namespace Velmora
