// The deployment's settings file: every key is optional, and anything the file cannot mean is
// refused naming the file and the key, never showing a value (some will be secrets).
#include "game/services/DeploymentSettings.h"

#include "engine/content/ContentError.h"
#include "tests/support/IngameTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Velmora::Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Planted in the refused files: no message may show it.
constexpr const char* planted = "S3cr3tV4lu3";

// Puts settings texts into files in a folder of the test's own and turns a refusal into its
// message, so that the tests cover the whole way from the bytes on disk to the text a user reads.
class DeploymentSettingsTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& text, const std::string& name = "settings.json") {
        const fs::path file = folder.Path() / name;
        // Binary mode keeps a line break as the single byte given, and the unnamed stream closes
        // at the end of the statement, so the text is written before the path is returned. A
        // second call with the same name replaces the content.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The message of the refusal of the settings in file; empty when they were read.
    static std::string Refusal(const std::function<void()>& read) {
        // Just a ContentError counts as a refusal; an exception of an unrelated type escapes and
        // fails the test. A read that is not refused gives "", in which no expected message is
        // found.
        try {
            read();
        } catch (const Engine::ContentError& error) {
            return error.what();
        }
        return "";
    }

    IngameTempDir folder;
};

TEST_F(DeploymentSettingsTest, EveryKeyIsOptionalAndNotesAreAllowed) {
    // "_about" is accepted at the top level and inside a section, where another unknown key would
    // be refused.
    const fs::path given = Write(R"({"_about": "a note", "share": {"_about": "its note",
                                     "storeUrl": "https://store.example.com/app?id=velmora"}})");
    EXPECT_EQ(LoadDeploymentSettings(given).share.storeUrl, "https://store.example.com/app?id=velmora");
    // An empty section and a missing one come to the same default, an empty address.
    EXPECT_EQ(LoadDeploymentSettings(Write(R"({"share": {}})")).share.storeUrl, "");
    EXPECT_EQ(LoadDeploymentSettings(Write("{}")).share.storeUrl, "");
}

TEST_F(DeploymentSettingsTest, TheShippedExampleIsValid) {
    // The example lies beside the content folder. Reading the real file means that a key renamed
    // in the loader but not in the example fails here as an unknown field.
    const fs::path example = fs::path(VELMORA_CONTENT_DIR).parent_path() / "settings.example.json";
    const DeploymentSettings settings = LoadDeploymentSettings(example);
    EXPECT_THAT(settings.share.storeUrl, HasSubstr("https://"));
    EXPECT_EQ(settings.ads.rewardedNetworks,
              (std::vector<RewardedAdType>{RewardedAdType::MOBILE_ADS, RewardedAdType::ADS_SERVICE}));
    EXPECT_FALSE(settings.leaderboard.Reachable()) << "the example ships no board's codes";
}

TEST_F(DeploymentSettingsTest, TheAdsSectionNamesTheNetworksOfEachKindAndHowTheyFill) {
    const AdsSettings defaults = LoadDeploymentSettings(Write("{}")).ads;
    EXPECT_EQ(defaults.bannerNetwork, BannerAdType::NONE);
    EXPECT_TRUE(defaults.interstitialNetworks.empty()) << "no interstitial";
    // A missing key and an empty list differ: left out, the rewarded list holds MOBILE_ADS, while
    // the [] given below leaves no network at all.
    EXPECT_EQ(defaults.rewardedNetworks, std::vector<RewardedAdType>{RewardedAdType::MOBILE_ADS})
        << "the revive is offered out of the box";
    EXPECT_EQ(defaults.fill, Engine::AdFill::Fill);
    const AdsSettings given = LoadDeploymentSettings(Write(R"({"ads": {"bannerNetwork": "MOBILE_ADS",
        "interstitialNetworks": ["MOBILE_ADS", "ADS_SERVICE"], "rewardedNetworks": [], "fill": "slow",
        "adsServiceRewardedId": "video", "testMode": true}})"))
                                  .ads;
    EXPECT_EQ(given.bannerNetwork, BannerAdType::MOBILE_ADS);
    EXPECT_EQ(given.interstitialNetworks, (std::vector<InterstitialAdType>{InterstitialAdType::MOBILE_ADS,
                                                                           InterstitialAdType::ADS_SERVICE}));
    EXPECT_TRUE(given.rewardedNetworks.empty());
    EXPECT_EQ(given.fill, Engine::AdFill::Slow);
    EXPECT_EQ(given.adsServiceRewardedId, "video");
    EXPECT_TRUE(given.testMode);
}

TEST_F(DeploymentSettingsTest, TheLeaderboardTakesItsAddressBothCodesAndItsLimit) {
    // The codes have just the lengths required: 4 * 9 + 8 = 44 letters and digits for the write
    // code, 16 + 8 = 24 lower-case hexadecimal digits for the read code. Another length would be
    // refused, as would one code without the other.
    const LeaderboardSettings leaderboard = LoadDeploymentSettings(Write(R"({"leaderboard": {
        "base_url": "https://board.example.com/lb/",
        "write_code": "Wr1teC0deWr1teC0deWr1teC0deWr1teC0deWr1teC0d",
        "read_code": "0123456789abcdef01234567", "max_users": -1}})"))
                                                .leaderboard;
    EXPECT_EQ(leaderboard.baseUrl, "https://board.example.com/lb/");
    EXPECT_EQ(leaderboard.writeCode, "Wr1teC0deWr1teC0deWr1teC0deWr1teC0deWr1teC0d");
    EXPECT_EQ(leaderboard.readCode, "0123456789abcdef01234567");
    EXPECT_EQ(leaderboard.maxUsers, -1);
    EXPECT_TRUE(leaderboard.Reachable());
    const LeaderboardSettings defaults = LoadDeploymentSettings(Write("{}")).leaderboard;
    EXPECT_EQ(defaults.maxUsers, 100);
    EXPECT_FALSE(defaults.Reachable());
}

// A file's text and what the message must say straight after the file's path, so an entry starts
// with ": " or with a line and column such as ":1:44". The match is on a part, so the message may
// go on after it.
struct RefusedCase {
    std::string text;
    const char* refusal; // after the file's name
};

TEST_F(DeploymentSettingsTest, WhatTheFileCannotMeanIsRefusedWithFileAndKeyAndNoValue) {
    // The columns of the syntax errors can be counted out. With the raw line break, the address
    // opens with its quote at column 24, the planted text takes 33 to 43 and the break itself is
    // 44. In the unquoted value that begins with t, column 25 is the S, where "true" would need an
    // r. The planted text four times over makes 44 characters, a well-formed write code, so that
    // case gets as far as the missing read code.
    const RefusedCase cases[] = {
        {R"({"S3cr3tV4lu3": 1})",
         ": S3cr3tV4lu3: unknown field; the known fields here are share, ads, leaderboard"},
        {R"({"share": {"storeURL": "https://S3cr3tV4lu3"}})",
         ": share.storeURL: unknown field; the known fields here are storeUrl"},
        {R"({"share": {"storeUrl": 12345, "x": "S3cr3tV4lu3"}})",
         ": share.storeUrl: expected a string, got a number"},
        {R"({"share": {"storeUrl": ["S3cr3tV4lu3"]}})", ": share.storeUrl: expected a string, got an array"},
        {R"({"share": "S3cr3tV4lu3"})", ": share: expected a record (a JSON object), got a string"},
        {R"({"share": {"storeUrl": "ftp://S3cr3tV4lu3"}})",
         ": share.storeUrl: must be empty or a web address, but it does not start with http:// or https://"},
        {R"({"share": {"storeUrl": "https://S3cr3tV4lu3 x"}})",
         ": share.storeUrl: must be empty or a web address"},
        {"{\"share\": {\"storeUrl\": \"https://S3cr3tV4lu3\n\"}}", ":1:44: syntax error"},
        {R"({"share": {"storeUrl": "S3cr3tV4lu3" "https://x"}})", ":1:48: syntax error"},
        {R"({"share": {"storeUrl": tS3cr3tV4lu3}})", ":1:25: syntax error"},
        {R"({"leaderboard": {"write_code": "S3cr3tV4lu3"}})",
         ": leaderboard.write_code: must be empty or 44 ASCII letters and digits"},
        {R"({"leaderboard": {"write_code": 12345}})",
         ": leaderboard.write_code: expected a string, got a number"},
        {R"({"leaderboard": {"read_code": "S3cr3tV4lu3/a"}})",
         ": leaderboard.read_code: must be empty or 24 lower-case hexadecimal digits"},
        {R"({"leaderboard": {"read_code": "0123456789ABCDEF01234567"}})",
         ": leaderboard.read_code: must be empty or 24 lower-case hexadecimal digits"},
        {R"({"leaderboard": {"write_code": "S3cr3tV4lu3S3cr3tV4lu3S3cr3tV4lu3S3cr3tV4lu3"}})",
         ": leaderboard.read_code: must be given together with the other code, or both left empty"},
        {R"({"leaderboard": {"base_url": "ftp://S3cr3tV4lu3/"}})",
         ": leaderboard.base_url: must be a web address, but it does not start with http:// or https://"},
        {R"({"leaderboard": {"base_url": "https://S3cr3tV4lu3/lb"}})",
         ": leaderboard.base_url: must end with \"/\""},
        {R"({"leaderboard": {"max_users": -2}})",
         ": leaderboard.max_users: must be -1 (all entries) or 0 and above"},
        {R"(["S3cr3tV4lu3"])", ": expected a JSON object at the top level, got an array"},
        {"", ": empty file"},
        {R"({"ads": {"rewardedNetworks": ["MOBILE_ADS", "S3cr3tV4lu3"]}})",
         ": ads.rewardedNetworks[1]: unknown name; expected one of ADS_SERVICE, MOBILE_ADS"},
        {R"({"ads": {"rewardedNetworks": "MOBILE_ADS"}})",
         ": ads.rewardedNetworks: expected a list of names"},
        {R"({"ads": {"interstitialNetworks": [1]}})",
         ": ads.interstitialNetworks[0]: expected a name, got a number"},
        {R"({"ads": {"interstitialNetworks": ["MOBILE_ADS", "MOBILE_ADS", "MOBILE_ADS", "MOBILE_ADS",
             "MOBILE_ADS"]}})",
         ": ads.interstitialNetworks: "},
        {R"({"ads": {"rewardedNetworks": ["MOBILE_ADS", "ADS_SERVICE", "MOBILE_ADS"]}})",
         ": ads.rewardedNetworks: lists MOBILE_ADS more than once; each network is tried once"},
        {R"({"ads": {"interstitialNetworks": ["ADS_SERVICE", "ADS_SERVICE", "ADS_SERVICE"]}})",
         ": ads.interstitialNetworks: lists ADS_SERVICE more than once"},
        {R"({"ads": {"mobileAdsBannerId": "S3cr3tV4lu3)" + std::string(3 << 20, 'x') + R"("}})",
         ": ads.mobileAdsBannerId: is 3145739 characters long, above the bound of 128 characters"},
        {R"({"ads": {"bannerNetwork": "S3cr3tV4lu3"}})",
         ": ads.bannerNetwork: unknown name; expected one of NONE, MOBILE_ADS, ADS_SERVICE"},
        {R"({"ads": {"fill": "full"}})", ": ads.fill: unknown name; expected one of fill, empty, slow"},
        {R"({"ads": {"adsServiceGameId": ""}})", ": ads.adsServiceGameId: must not be empty"},
        {R"({"ads": {"mobileAdsRewardedId": "S3cr3tV4lu3 x"}})",
         ": ads.mobileAdsRewardedId: must be printable ASCII without spaces"},
    };
    for (const RefusedCase& c : cases) {
        // Cut to 100 characters, since one case holds a text of over three million: 3 << 20 is
        // 3145728, and the 11 planted characters make it the 3145739 that its message reports.
        SCOPED_TRACE(c.text.substr(0, 100));
        const fs::path file = Write(c.text);
        const std::string refusal = Refusal([&] { LoadDeploymentSettings(file); });
        EXPECT_THAT(refusal, HasSubstr(file.string() + c.refusal));
        // In the first case the planted text is itself the unknown key. The message has to name
        // the key, so the check for its absence is skipped there.
        if (std::string(c.refusal).find(planted) == std::string::npos) {
            EXPECT_THAT(refusal, Not(HasSubstr(planted)));
        }
    }
}

// Keys and the file's path are outside text: a message quotes them short, escaped, on one line.
TEST_F(DeploymentSettingsTest, AHugeUnknownKeyWithTerminalEscapesIsQuotedShortAndEscaped) {
    // The doubled backslashes reach the file as JSON escapes, which the parser turns into real
    // control characters. Written raw, they would be a syntax error and the key would not be
    // reached.
    const std::string key = "\\u001b]0;owned\\u0007\\u001b[2J" + std::string(3'000'000, 'k');
    // The file's name carries a raw control character and a byte that is not valid UTF-8, so the
    // path in the message has to be escaped as well.
    const fs::path file = Write(R"({"leaderboard": {")" + key + R"(": 1}})", "settings\x1b[2J\xff.json");
    const std::string refusal = Refusal([&] { LoadDeploymentSettings(file); });

    // The cut counts the key's own characters, not their escaped form: \x1b is one although it is
    // shown as four. The 14 characters before the k's and 66 k's make 80, and the ellipsis
    // follows.
    const std::string shownKey = "\\x1b]0;owned\\x07\\x1b[2J" + std::string(66, 'k') + "…";
    EXPECT_EQ(refusal, (folder.Path() / "settings\\x1b[2J\\xff.json").string() + ": leaderboard." + shownKey +
                           ": unknown field; the known fields here are base_url, write_code, read_code, "
                           "max_users and \"_about\" for a note");
}

TEST_F(DeploymentSettingsTest, AChosenFileMustBeThereTheDefaultOneMayNot) {
    const fs::path missing = folder.Path() / "missing.json";
    EXPECT_THAT(Refusal([&] { ReadDeploymentSettings(missing, std::nullopt); }),
                HasSubstr(missing.string() + ": no such file"));
    // The chosen file wins over the configuration folder's.
    Write(R"({"share": {"storeUrl": "https://default.example.com"}})");
    const fs::path chosen = Write(R"({"share": {"storeUrl": "https://chosen.example.com"}})", "chosen.json");
    EXPECT_EQ(ReadDeploymentSettings(chosen, folder.Path()).share.storeUrl, "https://chosen.example.com");
    EXPECT_EQ(ReadDeploymentSettings(std::nullopt, folder.Path()).share.storeUrl,
              "https://default.example.com");

    // The folder "empty" was not created: a missing folder is treated like a missing default file
    // and gives the defaults, as does having no folder at all.
    EXPECT_EQ(ReadDeploymentSettings(std::nullopt, folder.Path() / "empty").share.storeUrl, "");
    EXPECT_EQ(ReadDeploymentSettings(std::nullopt, std::nullopt).share.storeUrl, "");
    // Something at the default name is read, whatever it is.
    fs::create_directories(folder.Path() / "linked");
    // The link exists but leads nowhere. A check that follows links would find nothing and quietly
    // return the defaults; the refusal expected here means that the loader has to notice the entry
    // itself.
    fs::create_symlink(folder.Path() / "nowhere", folder.Path() / "linked" / "settings.json");
    EXPECT_THAT(Refusal([&] { ReadDeploymentSettings(std::nullopt, folder.Path() / "linked"); }),
                HasSubstr("linked/settings.json: no such file"));
}

} // namespace
} // namespace Velmora::Testing
