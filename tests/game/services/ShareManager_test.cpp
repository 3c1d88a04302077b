// The screenshot and the share request: the capture reads the screen after the frame is drawn
// and replaces the cache folder's one picture; sharing names that file whether or not a run
// has ended yet; a folder that cannot take the file costs one line on stderr and nothing else;
// what a killed run left half written there is gone at the next start.
#include "game/services/ShareManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/EventShareSheet.h"
#include "engine/platform/PosixFileOperations.h"
#include "engine/platform/ScreenReader.h"
#include "engine/render/PngFile.h"
#include "tests/support/ExpectedErrors.h"
#include "tests/support/IngameFixture.h"
#include "tests/support/IngameTempDir.h"
#include "tests/support/OtherProcesses.h"
#include "tests/support/Picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace Velmora::Testing {
namespace {

using Engine::Testing::ExpectedErrors;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A screen of 4 x 2 pixels: Draw paints it all in the shade the frame's game code chose, the
// screens' veil over the left half when one is up. Reading it before the frame is drawn gives
// the last frame's picture.
class PaintedScreen final : public Engine::FrameSystem, public Engine::ScreenReader {
public:
    uint8_t nextShade = 0;
    bool veilUp = false;
    static constexpr uint8_t veil = 200;

    void Draw() override {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t shade = veilUp && x < width / 2 ? veil : nextShade;
                for (int channel = 0; channel < 3; ++channel) {
                    drawn.pixels[static_cast<size_t>((y * width + x) * 3 + channel)] = shade;
                }
            }
        }
    }
    bool Read(Engine::RgbPicture& into) override {
        into = drawn;
        return true;
    }

    static constexpr int width = 4;
    static constexpr int height = 2;

private:
    Engine::RgbPicture drawn{width, height, std::vector<uint8_t>(width* height * 3, 0)};
};

// Game code that ends a run in a chosen frame: it picks what the frame shows, then asks for
// the screenshot, as the player does when the ball bursts.
class RunEnder final : public Engine::Behaviour<RunEnder> {
public:
    RunEnder(PaintedScreen* screenToPaint, Engine::Ref<ShareManager> shareManager)
        : screen(screenToPaint), share(shareManager) {}
    void EndRunShowing(uint8_t shade) { pending = shade; }

protected:
    void Update() override {
        if (pending >= 0) {
            screen->nextShade = static_cast<uint8_t>(pending);
            share.Get()->CreateScreenshot();
            pending = -1;
        }
    }

private:
    PaintedScreen* screen;
    Engine::Ref<ShareManager> share;
    int pending = -1;
};

class ShareManagerTest : public ::testing::Test {
protected:
    ShareManagerTest() { Engine::EventLog::SetSink(&events, &runtime.GetClock()); }
    ~ShareManagerTest() override { Engine::EventLog::SetSink(nullptr, nullptr); }

    // The share service with its cache in folder, and game code to end runs; with the screen
    // installed as the reader unless the run is to draw nothing.
    void Start(const std::filesystem::path& folder, bool withScreen = true,
               const std::string& storeUrl = "https://store.example.com/velmora") {
        if (withScreen) {
            runtime.AddSystem(screen);
            screenInstalled.emplace(Engine::ScreenReader::Use(screen));
        }
        Engine::GameObject& object = runtime.CreateObject("ShareManager");
        share = &object.AddComponent<ShareManager>(storeUrl, folder);
        ender = &object.AddComponent<RunEnder>(&screen, Engine::Ref<ShareManager>(*share));
        runtime.Step(frameSeconds);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(frameSeconds);
        }
    }
    // Runs frames until the count of captures said is reached: the picture is written on a
    // thread of its own, which takes some real time. At most five seconds.
    void StepUntilSaid(size_t captures) {
        for (int i = 0; i < 5000 && Events("screenshot").size() < captures; ++i) {
            runtime.Step(frameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(Events("screenshot").size(), captures) << "the captures were never said";
    }
    std::vector<nlohmann::json> Events(std::string_view name) const {
        return ParseEvents(events.str(), name);
    }

    static constexpr float frameSeconds = 1.0f / 60.0f;
    const IngameTempDir cache;
    std::ostringstream events;
    PaintedScreen screen;
    std::optional<Engine::BackendSlot<Engine::ScreenReader>::Scope> screenInstalled;
    Engine::EventShareSheet sheet;
    Engine::BackendSlot<Engine::ShareSheet>::Scope sheetInstalled = Engine::ShareSheet::Use(sheet);
    Engine::Runtime runtime;
    ShareManager* share = nullptr;
    RunEnder* ender = nullptr;
};

// The shade of the picture's right half, where no veil lies.
int ShadeOnDisk(const std::filesystem::path& file) {
    const Picture picture(file);
    return picture.Loaded() ? static_cast<int>(picture.At(PaintedScreen::width - 1, 0).r * 255.0f + 0.5f)
                            : -1;
}

TEST_F(ShareManagerTest, TheCaptureIsTheFrameAsDrawnAndTheLaterOfTwoRunEndsWins) {
    Start(cache.Path());
    const std::filesystem::path file = cache.Path() / "Screenshot.png";
    EXPECT_EQ(share->ScreenshotFilePath(), file);

    ender->EndRunShowing(40);
    screen.veilUp = true;
    ASSERT_NO_FATAL_FAILURE(StepUntilSaid(1));
    EXPECT_EQ(ShadeOnDisk(file), 40) << "read after this frame was drawn, not before";
    const Picture first(file);
    ASSERT_TRUE(first.Loaded());
    EXPECT_EQ(first.Width(), PaintedScreen::width);
    EXPECT_EQ(first.Height(), PaintedScreen::height);
    EXPECT_NEAR(first.At(0, 1).r * 255.0f, PaintedScreen::veil, 0.5f)
        << "the screens drawn over the frame show";

    // A death, then a completed level a few frames later: only the second picture stays.
    screen.veilUp = false;
    ender->EndRunShowing(90);
    Step(3);
    ender->EndRunShowing(150);
    ASSERT_NO_FATAL_FAILURE(StepUntilSaid(3));
    EXPECT_EQ(ShadeOnDisk(file), 150);
    Step(5);
    EXPECT_EQ(ShadeOnDisk(file), 150) << "nothing captures without a request";

    const std::vector<nlohmann::json> shots = Events("screenshot");
    ASSERT_EQ(shots.size(), 3u);
    for (const nlohmann::json& shot : shots) {
        EXPECT_EQ(shot["path"], file.string());
        EXPECT_EQ(shot["width"], PaintedScreen::width);
        EXPECT_EQ(shot["height"], PaintedScreen::height);
        EXPECT_EQ(shot["saved"], true);
    }
    // Nothing is left beside the picture: it was written through a new file and a rename.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.Path()), {}), 1);
}

TEST_F(ShareManagerTest, SharingBeforeAnyCaptureNamesTheFileThatIsNotThereYet) {
    Start(cache.Path());
    share->ShareScreenshot();
    const std::vector<nlohmann::json> shared = Events("share");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["path"], (cache.Path() / "Screenshot.png").string());
    EXPECT_EQ(shared[0]["subject"], "Share With");
    EXPECT_EQ(shared[0]["text"], "Can you beat my score!!! https://store.example.com/velmora");
    EXPECT_FALSE(std::filesystem::exists(cache.Path() / "Screenshot.png")) << "no capture is made first";
    EXPECT_TRUE(Events("screenshot").empty());
}

// A deployment without a store page shares the boast as it is, with nothing after it.
TEST_F(ShareManagerTest, WithoutAStorePageTheTextIsTheBoastAlone) {
    Start(cache.Path(), true, "");
    share->ShareScreenshot();
    const std::vector<nlohmann::json> shared = Events("share");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["text"], "Can you beat my score!!!");
}

TEST_F(ShareManagerTest, ACacheFolderThatCannotBeMadeCostsOneLineAndTheGameGoesOn) {
    // The cache folder's parent is a file, so the folder can never be made (root or not).
    const std::filesystem::path blocker = cache.Path() / "blocker";
    std::ofstream(blocker) << "a file, not a folder";
    Start(blocker / "velmora");

    ExpectedErrors errors;
    ender->EndRunShowing(40);
    Step(2);
    ender->EndRunShowing(60);
    StepUntilSaid(2);
    const std::string said = errors.Take();
    EXPECT_THAT(said, StartsWith("velmora: error: could not save the screenshot "));
    EXPECT_EQ(said.find("could not save"), said.rfind("could not save")) << "said once: " << said;
    for (const nlohmann::json& shot : Events("screenshot")) {
        EXPECT_EQ(shot["saved"], false);
    }

    // Once the folder can be made the capture works again.
    std::filesystem::remove(blocker);
    ender->EndRunShowing(80);
    ASSERT_NO_FATAL_FAILURE(StepUntilSaid(3));
    EXPECT_EQ(ShadeOnDisk(blocker / "velmora" / "Screenshot.png"), 80);
    EXPECT_EQ(Events("screenshot").back()["saved"], true);
}

// The system's calls, but the first write of a picture's temporary file stops halfway: the
// process says so through the pipe and waits there to be killed.
class StopMidWrite final : public Engine::PosixFileOperations {
public:
    explicit StopMidWrite(int reportPipe) : report(reportPipe) {}
    int Write(int descriptor, std::string_view bytes, size_t& count) override {
        const int error = PosixFileOperations::Write(descriptor, bytes.substr(0, bytes.size() / 2), count);
        const char stopped = error == 0 ? 'y' : 'n';
        if (::write(report, &stopped, 1) == 1) {
            ::pause();
        }
        ::_exit(EXIT_FAILURE);
    }

private:
    int report;
};

// Writes one whole picture into folder, then is killed (SIGKILL) in the middle of writing the
// next; returns whether the kill landed there.
bool KilledWritingThePicture(const std::filesystem::path& folder) {
    int reportPipe[2];
    if (::pipe(reportPipe) != 0) {
        return false;
    }
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(reportPipe[0]);
        const Engine::RgbPicture picture{2, 1, std::vector<uint8_t>(6, 90)};
        uint64_t serial = 0;
        const bool whole =
            !Engine::WritePngFile(Engine::SystemFileOperations(), folder / "Screenshot.png", picture, serial);
        StopMidWrite stopping(reportPipe[1]);
        if (whole) {
            // Never comes back: the writer is killed halfway through the write.
            static_cast<void>(Engine::WritePngFile(stopping, folder / "Screenshot.png", picture, serial));
        }
        ::_exit(EXIT_FAILURE);
    }
    ::close(reportPipe[1]);
    char stopped = 'n';
    const bool told = writer > 0 && ::read(reportPipe[0], &stopped, 1) == 1;
    ::close(reportPipe[0]);
    if (writer > 0) {
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
    }
    return told && stopped == 'y';
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A run killed while it wrote its picture leaves that half-written file beside the picture; the
// next start removes it, but not one that another running copy of the game is writing, nor
// anything else in the folder.
TEST_F(ShareManagerTest, AtStartTheHalfPictureOfAKilledRunGoesAndARunningCopysStays) {
    ASSERT_TRUE(KilledWritingThePicture(cache.Path()));
    ASSERT_EQ(NamesIn(cache.Path()).size(), 2u) << "the picture and the killed write's temporary";
    const RunningProcess otherCopy;
    const std::string otherCopysWrite = "Screenshot.png.tmp." + std::to_string(otherCopy.Pid()) + ".0";
    std::ofstream(cache.Path() / otherCopysWrite) << "being written";
    std::ofstream(cache.Path() / "notes.txt") << "the player's";

    Start(cache.Path());
    EXPECT_EQ(NamesIn(cache.Path()),
              (std::vector<std::string>{"Screenshot.png", otherCopysWrite, "notes.txt"}));
    EXPECT_TRUE(Picture(cache.Path() / "Screenshot.png").Loaded()) << "the last whole picture stays";

    ender->EndRunShowing(70);
    ASSERT_NO_FATAL_FAILURE(StepUntilSaid(1));
    EXPECT_EQ(ShadeOnDisk(cache.Path() / "Screenshot.png"), 70);
}

TEST_F(ShareManagerTest, ARunThatDrawsNothingWritesNoFileAndSaysSo) {
    Start(cache.Path(), false);
    ender->EndRunShowing(40);
    Step();
    const std::vector<nlohmann::json> shots = Events("screenshot");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["saved"], false);
    EXPECT_EQ(shots[0]["width"], 0);
    EXPECT_FALSE(std::filesystem::exists(cache.Path() / "Screenshot.png"));
}

} // namespace
} // namespace Velmora::Testing
