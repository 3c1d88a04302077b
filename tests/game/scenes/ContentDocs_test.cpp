// docs/content.md's field tables list exactly the fields the records' Visit functions list, in
// their order, so that the page cannot drift from what the game reads.
#include "game/levelplay/LevelConfiguration.h"
#include "game/levelplay/ObstacleSettings.h"
#include "game/levelplay/content/LevelContent.h"
#include "game/scenes/HomeSceneData.h"
#include "game/scenes/IngameSceneData.h"
#include "game/scenes/LookContent.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Testing {
namespace {

// The names a record's Visit lists, in its order.
struct FieldNameCollector {
    std::vector<std::string> names;

    template <class... Rest>
    void operator()(std::string_view field, Rest&&...) {
        names.emplace_back(field);
    }
};

template <class Record>
std::vector<std::string> ListedFields() {
    Record record{};
    FieldNameCollector collector;
    Visit(record, collector);
    return collector.names;
}

// The names in backquotes in a table row's first cell ("| `a`, `b` | ..." gives a and b).
std::vector<std::string> NamesInFirstCell(const std::string& row) {
    std::vector<std::string> names;
    const std::string cell = row.substr(1, row.find('|', 1) - 1);
    for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const std::size_t close = cell.find('`', open + 1);
        names.push_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return names;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// For each "## " section of the page, the field names of each of its field tables (those whose
// first column is headed "field"), in order.
std::map<std::string, std::vector<std::vector<std::string>>> FieldTables(const std::filesystem::path& page) {
    std::map<std::string, std::vector<std::vector<std::string>>> tables;
    std::ifstream text(page);
    std::string section;
    std::string line;
    std::vector<std::string>* table = nullptr;
    while (std::getline(text, line)) {
        if (line.starts_with("## ")) {
            section = line.substr(3);
        }
        if (!line.starts_with('|')) {
            table = nullptr;
        } else if (Lower(line).starts_with("| field |")) {
            table = &tables[section].emplace_back();
        } else if (table != nullptr && !line.starts_with("|---")) {
            for (std::string& name : NamesInFirstCell(line)) {
                table->push_back(std::move(name));
            }
        }
    }
    return tables;
}

TEST(ContentDocsTest, EachFieldTableListsTheFieldsOfItsRecordInVisitOrder) {
    const std::filesystem::path page =
        std::filesystem::path(VELMORA_CONTENT_DIR).parent_path() / "docs" / "content.md";
    const auto documented = FieldTables(page);
    // An obstacle's own fields come before its kind's settings and are read by hand.
    const std::vector<std::string> obstacleFields{std::string(ObstacleTypeField),
                                                  std::string(LocalPositionField)};
    const std::map<std::string, std::vector<std::vector<std::string>>> listed{
        {"levels.json",
         {ListedFields<LevelConfiguration>(), ListedFields<PlatformConfiguration>(),
          ListedFields<ColorConfiguration>()}},
        {"tiles.json",
         {ListedFields<TileTemplateGroupData>(), ListedFields<TileTemplateData>(),
          ListedFields<BallPointData>(), obstacleFields, ListedFields<SawObstacleSettings>(),
          ListedFields<SpinnerObstacleSettings>(), ListedFields<SwingerObstacleSettings>()}},
        {"ingame.json", {ListedFields<IngameSceneData>()}},
        {"look.json", {ListedFields<MaterialData>(), ListedFields<EffectData>()}},
        {"home.json", {ListedFields<HomeSceneData>()}},
    };
    for (const auto& [section, records] : listed) {
        SCOPED_TRACE(section);
        ASSERT_TRUE(documented.contains(section)) << "no section ## " << section << " in " << page;
        EXPECT_EQ(documented.at(section), records);
    }
}

} // namespace
} // namespace Velmora::Testing
