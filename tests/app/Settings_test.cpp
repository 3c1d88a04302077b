// The deployment's settings file as the game binary finds it: --settings, else the user's
// configuration folder, else the defaults; a file it cannot use stops the start with exit code 2.
#include "tests/support/IngameTempDir.h"
#include "tests/support/VelmoraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Velmora::Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The JSON parses and storeUrl is a key the valid file below uses too, so appUrl is all there is
// to refuse. A start that fails over it shows that this very file was read.
constexpr const char* unknownKey = R"({"share": {"storeUrl": "https://x.example.com", "appUrl": "x"}})";

class SettingsFileTest : public ::testing::Test {
protected:
    // Writes text as the settings file in the configuration folder under base.
    static fs::path WriteSettings(const fs::path& base, const std::string& text) {
        fs::create_directories(base / "velmora");
        const fs::path file = base / "velmora" / "settings.json";
        std::ofstream(file) << text;
        return file;
    }

    // The environment text holds assignments such as NAME=value, or -u NAME to take a variable
    // out. One headless frame is enough, as a refused file stops the game before it plays.
    VelmoraRun Start(const std::string& flags, const std::string& environment) const {
        return RunVelmoraForErrors(
            "--headless --frames 1 --data-dir " + Quoted(folder.Path() / "data") + " " + flags, environment);
    }

    IngameTempDir folder;
};

TEST_F(SettingsFileTest, TheConfigurationFoldersFileIsReadAndARefusalNamesItAndTheKey) {
    const fs::path xdgFile = WriteSettings(folder.Path() / "xdg", unknownKey);
    const VelmoraRun xdg = Start("", "XDG_CONFIG_HOME=" + Quoted(folder.Path() / "xdg"));
    EXPECT_EQ(xdg.exitCode, 2);
    EXPECT_THAT(xdg.output, HasSubstr("the deployment settings are not valid:\n  " + xdgFile.string() +
                                      ": share.appUrl: unknown field"));

    // XDG_CONFIG_HOME is taken out for this run, because a value inherited from the machine would
    // come before the .config folder under HOME.
    const fs::path homeFile = WriteSettings(folder.Path() / "home" / ".config", unknownKey);
    const VelmoraRun home = Start("", "-u XDG_CONFIG_HOME HOME=" + Quoted(folder.Path() / "home"));
    EXPECT_EQ(home.exitCode, 2);
    EXPECT_THAT(home.output, HasSubstr(homeFile.string() + ": share.appUrl: unknown field"));
}

TEST_F(SettingsFileTest, AValidFileOrNoneAtAllStartsTheGame) {
    WriteSettings(folder.Path() / "valid", R"({"share": {"storeUrl": "https://store.example.com/velmora"}})");
    const VelmoraRun valid = Start("", "XDG_CONFIG_HOME=" + Quoted(folder.Path() / "valid"));
    EXPECT_EQ(valid.exitCode, 0) << valid.output;
    // The folder "none" is never created, so there is no file to find and the defaults must do.
    const VelmoraRun none = Start("", "XDG_CONFIG_HOME=" + Quoted(folder.Path() / "none"));
    EXPECT_EQ(none.exitCode, 0) << none.output;
}

TEST_F(SettingsFileTest, AChosenFileWinsAndMustBeThere) {
    // This file would be refused if it were read, so exit code 0 below proves that the chosen file
    // took its place and was not merged with it.
    WriteSettings(folder.Path() / "xdg", unknownKey);
    const fs::path chosen = folder.Path() / "chosen.json";
    std::ofstream(chosen) << R"({"share": {"storeUrl": "https://store.example.com/velmora"}})";
    const std::string environment = "XDG_CONFIG_HOME=" + Quoted(folder.Path() / "xdg");
    const VelmoraRun given = Start("--settings " + Quoted(chosen), environment);
    EXPECT_EQ(given.exitCode, 0) << given.output;

    const VelmoraRun missing = Start("--settings " + Quoted(folder.Path() / "missing.json"), environment);
    EXPECT_EQ(missing.exitCode, 2);
    // Falling back to the folder's bad file would also exit with 2, so the code alone proves
    // nothing; the message has to name the missing file.
    EXPECT_THAT(missing.output, HasSubstr((folder.Path() / "missing.json").string() + ": no such file"));
}

} // namespace
} // namespace Velmora::Testing
