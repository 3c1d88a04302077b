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

// The names in backquotes in a cell of a table row (cell 0 of "| `a`, `b` | ..." gives a and b).
std::vector<std::string> NamesInCell(const std::string& row, std::size_t cell) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= cell; ++i) {
        start = row.find('|', start) + 1;
    }
    const std::string text = row.substr(start, row.find('|', start) - start);
    std::vector<std::string> names;
    for (std::size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open)) {
        const std::size_t close = text.find('`', open + 1);
        names.push_back(text.substr(open + 1, close - open - 1));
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

struct FieldTable {
    std::vector<std::string> names;
    // The rows, by the first name in each.
    std::map<std::string, std::string> rows;
};

// For each "## " section of the page, each of its field tables (those whose first column is
// headed "field"), in order.
std::map<std::string, std::vector<FieldTable>> FieldTables(const std::filesystem::path& page) {
    std::map<std::string, std::vector<FieldTable>> tables;
    std::ifstream text(page);
    std::string section;
    std::string line;
    FieldTable* table = nullptr;
    while (std::getline(text, line)) {
        if (line.starts_with("## ")) {
            section = line.substr(3);
        }
        if (!line.starts_with('|')) {
            table = nullptr;
        } else if (Lower(line).starts_with("| field |")) {
            table = &tables[section].emplace_back();
        } else if (table != nullptr && !line.starts_with("|---")) {
            const std::vector<std::string> names = NamesInCell(line, 0);
            if (!names.empty()) {
                table->rows[names.front()] = line;
            }
            table->names.insert(table->names.end(), names.begin(), names.end());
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
        std::vector<std::vector<std::string>> names;
        for (const FieldTable& table : documented.at(section)) {
            names.push_back(table.names);
        }
        EXPECT_EQ(names, records);
    }
    // The swipe hint's record is described in its row of the ingame.json table.
    ASSERT_TRUE(documented.contains("ingame.json"));
    const FieldTable& ingame = documented.at("ingame.json").front();
    ASSERT_TRUE(ingame.rows.contains("swipeHint"));
    EXPECT_EQ(NamesInCell(ingame.rows.at("swipeHint"), 1), ListedFields<SwipeHintSettings>());
}

} // namespace
} // namespace Velmora::Testing
