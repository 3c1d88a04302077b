/*
 * Turns a JSON settings file into a DeploymentSettings whose values have passed their sections'
 * rules. ReadDeploymentSettings picks the file, or the defaults when there is none, and
 * LoadDeploymentSettings starts from a default-built struct and walks its sections with a
 * SectionReader. For each section the file holds, the reader fills in the fields, refuses unknown
 * keys and then calls the Check overload chosen by the section's type. A broken rule is reported
 * through the section's JsonRecord under the key at fault.
 */
#include "game/services/DeploymentSettings.h"

#include "engine/content/FieldReader.h"
#include "engine/content/JsonFile.h"
#include "engine/platform/CheckedUrlOpener.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Velmora {
namespace {

using Engine::JsonRecord;

// The rules a section's values must keep beyond their kind.
void Check(const JsonRecord& record, const ShareSettings& share) {
    if (share.storeUrl.empty()) {
        return;
    }
    if (const auto problem = Engine::WebAddressProblem(share.storeUrl)) {
        record.Fail("storeUrl", "must be empty or a web address, but " + *problem);
    }
}

// The name of a network a list gives twice, if any.
template <class Network>
std::optional<std::string_view> Repeated(const std::vector<Network>& networks) {
    // Each entry is looked for only among those before it, so the first finds nothing and in A, B,
    // A the third matches the first.
    for (auto it = networks.begin(); it != networks.end(); ++it) {
        if (std::find(networks.begin(), it, *it) != it) {
            return ToString(*it);
        }
    }
    return std::nullopt;
}

template <class Network>
void CheckEachOnce(const JsonRecord& record, std::string_view field, const std::vector<Network>& networks) {
    if (const auto twice = Repeated(networks)) {
        record.Fail(field, "lists " + std::string(*twice) + " more than once; each network is tried once");
    }
}

// The ad identifiers name accounts: they must be there, short and printable. Each network is
// listed once: a second entry would only try it again.
void Check(const JsonRecord& record, const AdsSettings& ads) {
    CheckEachOnce(record, "interstitialNetworks", ads.interstitialNetworks);
    CheckEachOnce(record, "rewardedNetworks", ads.rewardedNetworks);
    const std::pair<const char*, const std::string*> identifiers[] = {
        {"adsServiceGameId", &ads.adsServiceGameId},
        {"adsServiceBannerId", &ads.adsServiceBannerId},
        {"adsServiceInterstitialId", &ads.adsServiceInterstitialId},
        {"adsServiceRewardedId", &ads.adsServiceRewardedId},
        {"mobileAdsBannerId", &ads.mobileAdsBannerId},
        {"mobileAdsInterstitialId", &ads.mobileAdsInterstitialId},
        {"mobileAdsRewardedId", &ads.mobileAdsRewardedId},
    };
    for (const auto& [key, value] : identifiers) {
        if (value->empty()) {
            record.Fail(key, "must not be empty");
        }
        // The bound itself is allowed: 128 characters pass, 129 do not.
        if (value->size() > static_cast<std::size_t>(AdIdentifierBound.most)) {
            record.Fail(key, "is " + std::to_string(value->size()) + " characters long, " +
                                 Engine::AboveTheBound(AdIdentifierBound));
        }
        for (const char c : *value) {
            // Bytes outside ASCII fail whether char is signed or not: they are then either
            // negative, below '!', or above '~'.
            if (c < '!' || c > '~') {
                record.Fail(key, "must be printable ASCII without spaces");
            }
        }
    }
}

// True for an empty text, so callers test the length first. The cast matters: the C character
// functions are undefined for negative values other than EOF.
bool AllOf(std::string_view text, int (*isKind)(int)) {
    return std::all_of(text.begin(), text.end(),
                       [isKind](char c) { return isKind(static_cast<unsigned char>(c)) != 0; });
}

// Takes and returns int like std::isalnum, so that either can be passed to AllOf.
int IsLowerHexDigit(int c) {
    return std::isdigit(c) != 0 || (c >= 'a' && c <= 'f') ? 1 : 0;
}

// The codes go into addresses as they are, so only their own alphabets are taken.
void Check(const JsonRecord& record, const LeaderboardSettings& leaderboard) {
    // Unlike the store's address, this one may not be empty, even when both codes are.
    if (const auto problem = Engine::WebAddressProblem(leaderboard.baseUrl)) {
        record.Fail("base_url", "must be a web address, but " + *problem);
    }
    if (!leaderboard.baseUrl.ends_with('/')) {
        record.Fail("base_url", "must end with \"/\", as the board's code follows it");
    }
    if (!leaderboard.writeCode.empty() &&
        (leaderboard.writeCode.size() != 44 || !AllOf(leaderboard.writeCode, std::isalnum))) {
        record.Fail("write_code", "must be empty or 44 ASCII letters and digits");
    }
    if (!leaderboard.readCode.empty() &&
        (leaderboard.readCode.size() != 24 || !AllOf(leaderboard.readCode, IsLowerHexDigit))) {
        record.Fail("read_code", "must be empty or 24 lower-case hexadecimal digits");
    }
    // The blame goes to the missing code: with a read code alone, the message names write_code.
    if (leaderboard.writeCode.empty() != leaderboard.readCode.empty()) {
        record.Fail(leaderboard.writeCode.empty() ? "write_code" : "read_code",
                    "must be given together with the other code, or both left empty");
    }
    if (leaderboard.maxUsers < -1) {
        record.Fail("max_users", "must be -1 (all entries) or 0 and above");
    }
}

// Reads each section the settings' Visit lists from the object of that name.
class SectionReader {
public:
    explicit SectionReader(JsonRecord& settingsRoot) : root(settingsRoot) {}

    template <class Section>
    void operator()(std::string_view name, Section& section) {
        // A section left out keeps its defaults, and its Check does not run.
        std::optional<JsonRecord> record = root.ReadRecord(name);
        if (!record) {
            return;
        }
        // The settings hold no lists of records.
        Engine::FieldReader fields(*record, [](JsonRecord&, auto&) {});
        Visit(section, fields);
        // Comes after Visit, which has by then asked for each key the section knows.
        record->RefuseUnknownFields();
        // Runs once the whole section is filled, as some rules compare two fields, such as the
        // leaderboard's codes.
        Check(*record, section);
    }

private:
    JsonRecord& root;
};

} // namespace

DeploymentSettings LoadDeploymentSettings(const std::filesystem::path& file) {
    // Values are withheld from messages because the file can hold the leaderboard's write code.
    const Engine::JsonFile json = Engine::JsonFile::Load(file, Engine::ValueQuoting::Withhold);
    JsonRecord root = json.Root();
    DeploymentSettings settings;
    SectionReader sections(root);
    Visit(settings, sections);
    root.RefuseUnknownFields();
    return settings;
}

DeploymentSettings ReadDeploymentSettings(const std::optional<std::filesystem::path>& chosenFile,
                                          const std::optional<std::filesystem::path>& configFolder) {
    // No look at whether the file exists: a mistyped path must reach the loader and not quietly
    // give the defaults.
    if (chosenFile) {
        return LoadDeploymentSettings(*chosenFile);
    }
    if (!configFolder) {
        return {};
    }
    const std::filesystem::path file = *configFolder / DeploymentSettingsFileName;
    // A link to nothing is something there: the loader says what is wrong with it.
    std::error_code error;
    // symlink_status does not follow links, so a dangling one still counts as present. With the
    // error code it does not throw on a failed lookup; a failure other than "not found", such as a
    // folder that may not be searched, gives another type and goes on to the loader.
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found) {
        return {};
    }
    return LoadDeploymentSettings(file);
}

} // namespace Velmora
