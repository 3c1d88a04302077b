#include "game/services/DeploymentSettings.h"

#include "engine/content/FieldReader.h"
#include "engine/content/JsonFile.h"
#include "engine/platform/WebUrlOpener.h"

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

// The ad identifiers name accounts: they must be there and printable.
void Check(const JsonRecord& record, const AdsSettings& ads) {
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
        for (const char c : *value) {
            if (c < '!' || c > '~') {
                record.Fail(key, "must be printable ASCII without spaces");
            }
        }
    }
}

// Reads each section the settings' Visit lists from the object of that name.
class SectionReader {
public:
    explicit SectionReader(JsonRecord& settingsRoot) : root(settingsRoot) {}

    template <class Section>
    void operator()(std::string_view name, Section& section) {
        std::optional<JsonRecord> record = root.ReadRecord(name);
        if (!record) {
            return;
        }
        // The settings hold no lists of records.
        Engine::FieldReader fields(*record, [](JsonRecord&, auto&) {});
        Visit(section, fields);
        record->RefuseUnknownFields();
        Check(*record, section);
    }

private:
    JsonRecord& root;
};

} // namespace

DeploymentSettings LoadDeploymentSettings(const std::filesystem::path& file) {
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
    if (chosenFile) {
        return LoadDeploymentSettings(*chosenFile);
    }
    if (!configFolder) {
        return {};
    }
    const std::filesystem::path file = *configFolder / DeploymentSettingsFileName;
    // A link to nothing is something there: the loader says what is wrong with it.
    std::error_code error;
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found) {
        return {};
    }
    return LoadDeploymentSettings(file);
}

} // namespace Velmora
