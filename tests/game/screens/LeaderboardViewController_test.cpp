// The leaderboard screen from the shipped layout, with the game's client talking to the
// leaderboard double over HTTP: which panel shows, the name rule and the two messages,
// registering, the player's own line, the rank colours, and rows made once and reused.
#include "game/screens/LeaderboardViewController.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/ScreenContent.h"
#include "game/screens/ViewManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "tests/support/LeaderboardFixture.h"
#include "tests/support/TestScreens.h"

#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Eq;

const std::filesystem::path shippedScreens = std::filesystem::path(VELMORA_CONTENT_DIR) / "screens.json";

class LeaderboardScreenTest : public LeaderboardFixture {
protected:
    // The home scene's app objects: the registry with the game's leaderboard client set up by
    // settings, and the screens from the shipped layouts.
    void Open(const LeaderboardSettings& settings) {
        RegisterHome(settings, screens.Templates());
        runtime.Scenes().LoadScene("Home");
        Show();
    }
    void Show() { ViewManager::Instance()->OnShowView(ViewType::LEADERBOARD_VIEW); }
    void Close() { ViewManager::Instance()->OnShowView(ViewType::HOME_VIEW); }

    LeaderboardViewController& Screen() const {
        return *ViewManager::Instance()->LeaderboardViewController();
    }
    Engine::UiNode& Node(std::string_view name) const { return Element(Screen(), name); }
    std::string Text(std::string_view name) const { return Node(name).label->text; }

    // The panels shown, in the order no board, unavailable, name, ranking.
    std::array<bool, 4> Panels() const {
        return {Node("noLeaderboardPanelTrans").visible, Node("servicesUnavailablePanelTrans").visible,
                Node("setUsernamePanelTrans").visible, Node("leaderboardPanelTrans").visible};
    }
    bool Loading() const { return Node("boardLoadingText").visible; }
    float& ScrollOffset() const {
        return std::get<Engine::UiScrollArea>(Node("contentTrans").behaviour).offset;
    }

    // Writes straight into the field's label, where the confirm handler finds the text; no key
    // events are involved.
    void Type(std::string typed) { Node("usernameInputField").label->text = std::move(typed); }
    void Confirm() { Click(Screen(), "OnClickConfirmButton"); }

    // Rows() also holds rows kept for reuse, so its size tells how many were ever made and not how
    // many are on screen.
    int RowsInUse() const {
        int inUse = 0;
        for (const LeaderboardItemController& row : Screen().Rows()) {
            inUse += row.Active() ? 1 : 0;
        }
        return inUse;
    }
    // The rows in use: "<name label> / <level label>".
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        const Engine::UiTree& tree = Tree();
        for (const LeaderboardItemController& row : Screen().Rows()) {
            if (row.Active()) {
                // The search stays inside this row's own subtree. The rows share their element
                // names, so a search of the whole tree could not tell them apart.
                texts.push_back(tree[tree.FindIn(row.Row(), "usernameText")].label->text + " / " +
                                tree[tree.FindIn(row.Row(), "levelText")].label->text);
            }
        }
        return texts;
    }
    // The index counts all rows made, in use or not, and at() throws when there is no such row.
    Engine::Color RowColor(std::size_t index, std::string_view label) const {
        const Engine::UiTree& tree = Tree();
        return tree[tree.FindIn(Screen().Rows().at(index).Row(), label)].label->color;
    }
    const Engine::UiTree& Tree() const {
        return Screen().Object().GetComponent<Engine::Canvas>()->Screen().Tree();
    }

    void StoreName(const std::string& name) { prefs.SetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, name); }
    // A missing key and a stored empty name both read as empty, so tests check "nothing stored"
    // against "".
    std::string StoredName() const { return prefs.GetString(PlayerPrefsKeys::PPK_SAVED_USER_NAME, ""); }

    ScreenContent screens = LoadScreenContent(shippedScreens);
};

// A copy of the game set up without a board says so at once, and never asks for a name.
TEST_F(LeaderboardScreenTest, WithoutABoardOnlyItsPanelShowsAndNoNameIsAskedFor) {
    LeaderboardSettings noCodes = Settings();
    noCodes.writeCode.clear();
    noCodes.readCode.clear();
    for (const char* stored : {"", "Al"}) {
        SCOPED_TRACE(std::string("stored name '") + stored + "'");
        StoreName(stored);
        if (ViewManager::Instance() == nullptr) {
            Open(noCodes);
        } else {
            Close();
            Show();
        }
        EXPECT_THAT(Panels(), ElementsAre(true, false, false, false));
        EXPECT_EQ(Text("localUsernameText"), "");
        StepFor(std::chrono::milliseconds(100));
        EXPECT_THAT(Panels(), ElementsAre(true, false, false, false));
    }
    EXPECT_EQ(server.AddRequests(), 0);
}

TEST_F(LeaderboardScreenTest, AnUnreachableServiceShowsOnlyItsPanelAndStoresNothing) {
    server.SetFault(DreamloDouble::Fault::RefuseConnections);
    StoreName("Al");
    Open(Settings());
    EXPECT_EQ(Text("localUsernameText"), "#. Al");
    EXPECT_THAT(Panels(), ElementsAre(false, false, false, true)) << "the ranking waits, loading";
    EXPECT_TRUE(Loading());
    ASSERT_TRUE(StepUntil([this] { return Panels()[1]; }));
    EXPECT_THAT(Panels(), ElementsAre(false, true, false, false));

    // A new player's valid name meets the same answer and is not stored.
    StoreName("");
    Close();
    Show();
    EXPECT_THAT(Panels(), ElementsAre(false, false, true, false));
    Type("Bo");
    Confirm();
    ASSERT_TRUE(StepUntil([this] { return Panels()[1]; }));
    EXPECT_THAT(Panels(), ElementsAre(false, true, false, false));
    EXPECT_EQ(StoredName(), "");
}

TEST_F(LeaderboardScreenTest, ANameTheRuleRefusesGetsTheFirstMessageAtOnce) {
    Open(Settings());
    EXPECT_THAT(Panels(), ElementsAre(false, false, true, false));
    EXPECT_FALSE(Node("usernameErrorText").visible);
    EXPECT_EQ(Text("localUsernameText"), "");
    for (const char* typed : {"A", "1Al", "Al2", " Al", "Al|Bo", ""}) {
        SCOPED_TRACE(typed);
        Type(typed);
        Confirm();
        EXPECT_TRUE(Node("usernameErrorText").visible);
        EXPECT_EQ(Text("usernameErrorText"), "Please Choose A Different Username !");
    }
    StepFor(std::chrono::milliseconds(100));
    EXPECT_THAT(Panels(), ElementsAre(false, false, true, false));
    EXPECT_EQ(StoredName(), "");
}

TEST_F(LeaderboardScreenTest, ATakenNameGetsTheSecondMessageAndThePanelStays) {
    server.Add("Anna", 3);
    Open(Settings());
    Type("Anna");
    Confirm();
    ASSERT_TRUE(StepUntil([this] { return Node("usernameErrorText").visible; }));
    EXPECT_EQ(Text("usernameErrorText"), "The Username Already Exists !");
    EXPECT_THAT(Panels(), ElementsAre(false, false, true, false));
    EXPECT_EQ(StoredName(), "");
}

TEST_F(LeaderboardScreenTest, TheFirstPlayerOnAnEmptyBoardRegistersATrimmedNameAndSeesTheirRank) {
    prefs.SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 4);
    Open(Settings());
    Type("Al ");
    Confirm();
    ASSERT_TRUE(StepUntil([this] { return Panels()[3]; }));
    EXPECT_THAT(Panels(), ElementsAre(false, false, false, true));
    EXPECT_EQ(Text("usernameInputField"), "Al");
    EXPECT_EQ(StoredName(), "Al");
    EXPECT_EQ(Text("localUsernameText"), "N/A. Al");
    ASSERT_TRUE(StepUntil([this] { return server.AddRequests() == 1; }));
    EXPECT_FALSE(Node("usernameErrorText").visible);
    EXPECT_THAT(server.Entries(), ElementsAre(::testing::Pair("Al", 4)));
    // The board is read once the add has been answered: it holds the new name.
    ASSERT_TRUE(StepUntil([this] { return RowsInUse() == 1; }));
    EXPECT_EQ(Text("localUsernameText"), "#1. Al");

    // From now on every show goes straight to the ranking, which holds the new entry.
    Close();
    Show();
    EXPECT_EQ(Text("localUsernameText"), "#. Al");
    ASSERT_TRUE(StepUntil([this] { return Text("localUsernameText") == "#1. Al"; }));
    EXPECT_THAT(Panels(), ElementsAre(false, false, false, true));
    EXPECT_THAT(RowTexts(), ElementsAre("#1. Al / Level: 4"));
}

// On a slow connection a second press of confirm does nothing: one name stored and sent, and
// the board's rows once each.
TEST_F(LeaderboardScreenTest, ConfirmingAgainWhileTheNameIsCheckedRegistersItOnce) {
    for (int i = 1; i <= 3; ++i) {
        server.Add("P" + std::to_string(i), 10 + i);
    }
    server.DelayReads(std::chrono::milliseconds(300));
    Open(Settings());
    Type("Al");
    Confirm();
    StepFor(std::chrono::milliseconds(100));
    Confirm();
    ASSERT_TRUE(StepUntil([this] { return RowsInUse() == 4; }));
    StepFor(std::chrono::milliseconds(1500));
    EXPECT_EQ(RowsInUse(), 4);
    EXPECT_EQ(server.AddRequests(), 1);
    EXPECT_THAT(RowTexts(), ElementsAre("#1. P3 / Level: 13", "#2. P2 / Level: 12", "#3. P1 / Level: 11",
                                        "#4. Al / Level: 0"));
}

// Until the board comes the ranking shows its loading line, which goes when the rows come; a
// board scrolled down opens again at its top.
TEST_F(LeaderboardScreenTest, TheRankingShowsItIsLoadingAndReopensAtTheTop) {
    server.Add("Cleo", 20);
    StoreName("Al");
    server.DelayReads(std::chrono::milliseconds(400));
    Open(Settings());
    EXPECT_THAT(Panels(), ElementsAre(false, false, false, true));
    EXPECT_TRUE(Loading());
    const std::string first = Text("boardLoadingText");
    StepFor(std::chrono::milliseconds(350));
    EXPECT_TRUE(Loading());
    EXPECT_NE(Text("boardLoadingText"), first) << "the line moves while it waits";
    ASSERT_TRUE(StepUntil([this] { return RowsInUse() == 1; }));
    EXPECT_FALSE(Loading());

    ScrollOffset() = 300.0f;
    Close();
    Show();
    EXPECT_EQ(ScrollOffset(), 0.0f);
    EXPECT_TRUE(Loading());
}

TEST_F(LeaderboardScreenTest, AnswersAskedForBeforeTheScreenClosedAndOpenedAgainChangeNothing) {
    server.Add("Cleo", 20);
    server.Add("Al", 12);
    StoreName("Al");
    Open(Settings());
    // Closes with the first show's requests still under way, so their answers arrive while the
    // second showing is open.
    Close();
    Show();
    ASSERT_TRUE(StepUntil([this] { return RowsInUse() == 2; }));
    // Both showings' checks and boards have come by now: the first's made no second set of rows.
    StepFor(std::chrono::milliseconds(500));
    // Had the first showing's board been accepted too, its two entries would have been added again
    // and more than two rows would be in use.
    EXPECT_EQ(RowsInUse(), 2);
    EXPECT_THAT(RowTexts(), ElementsAre("#1. Cleo / Level: 20", "#2. Al / Level: 12"));
}

TEST_F(LeaderboardScreenTest, AReturningPlayerSecondSeesTheirRankAndTheRankColours) {
    server.Add("Cleo", 20);
    server.Add("Al", 12);
    server.Add("Bo", 5);
    StoreName("Al");
    Open(Settings());
    ASSERT_TRUE(StepUntil([this] { return RowsInUse() == 3; }));
    EXPECT_THAT(Panels(), ElementsAre(false, false, false, true));
    EXPECT_EQ(Text("localUsernameText"), "#2. Al");
    EXPECT_THAT(RowTexts(), ElementsAre("#1. Cleo / Level: 20", "#2. Al / Level: 12", "#3. Bo / Level: 5"));
    const Engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    EXPECT_EQ(RowColor(0, "usernameText"), (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(RowColor(1, "usernameText"), yellow);
    EXPECT_EQ(RowColor(1, "levelText"), yellow);
    EXPECT_EQ(RowColor(2, "levelText"), (Engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

// A name that is not UTF-8 neither stops the event log nor the board: its rows show, and the
// logged board is a valid JSON line.
TEST_F(LeaderboardScreenTest, ANameThatIsNotUtf8StillShowsTheRowsWithTheEventLogOn) {
    std::ostringstream events;
    Engine::EventLog::SetSink(&events, &runtime.GetClock());
    server.AnswerBoardWith("\xff\xfe"
                           "Broken|10|0||d|0\nAl|5|0||d|1\n");
    StoreName("Al");
    Open(Settings());
    const bool shown = StepUntil([this] { return RowsInUse() == 2; });
    Engine::EventLog::SetSink(nullptr, nullptr);
    ASSERT_TRUE(shown);
    EXPECT_THAT(Panels(), ElementsAre(false, false, false, true));
    EXPECT_THAT(RowTexts(), ElementsAre("#1. \xff\xfe"
                                        "Broken / Level: 10",
                                        "#2. Al / Level: 5"));

    std::istringstream lines(events.str());
    int boards = 0;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["event"] == "leaderboard_board") {
            ++boards;
            EXPECT_EQ(event["entries"][0]["name"], "\xEF\xBF\xBD\xEF\xBF\xBD"
                                                   "Broken");
        }
    }
    EXPECT_EQ(boards, 1);
}

TEST_F(LeaderboardScreenTest, RowsAreReusedWhenTheBoardGrowsAndAClosedScreenStopsFillingThem) {
    for (int i = 1; i <= 3; ++i) {
        // Levels fall as the number rises, P1 with 9 down to P7 with 3, so each player's number is
        // also their rank.
        server.Add("P" + std::to_string(i), 10 - i);
    }
    StoreName("P1");
    Open(Settings());
    ASSERT_TRUE(StepUntil([this] { return RowsInUse() == 3; }));
    // Keeps the ids and not references to the rows, since the container they live in grows when
    // four more are made.
    std::vector<Engine::UiId> firstRows;
    for (const LeaderboardItemController& row : Screen().Rows()) {
        firstRows.push_back(row.Row());
    }

    for (int i = 4; i <= 7; ++i) {
        server.Add("P" + std::to_string(i), 10 - i);
    }
    Close();
    EXPECT_EQ(RowsInUse(), 0);
    Show();
    ASSERT_TRUE(StepUntil([this] { return RowsInUse() == 7; }));
    // An assertion that stops the test, because the loop below indexes into the rows.
    ASSERT_EQ(Screen().Rows().size(), 7u) << "3 reused, 4 made";
    for (std::size_t i = 0; i < firstRows.size(); ++i) {
        EXPECT_EQ(Screen().Rows()[i].Row(), firstRows[i]);
    }
    EXPECT_EQ(RowTexts().back(), "#7. P7 / Level: 3");
    // Indexes 5 and 6 are ranks 6 and 7.
    EXPECT_EQ(RowColor(5, "usernameText"), RowColor(6, "usernameText")) << "ranks from 6 keep the template's";

    // Closed while the rows come in: no more rows, then the next show fills from the first.
    Close();
    Show();
    // Rows come in over several frames, not all at once, which is what lets the test stop at two
    // of seven and close the screen in between.
    ASSERT_TRUE(StepUntil([this] { return RowsInUse() == 2; }));
    Close();
    StepFor(std::chrono::milliseconds(300));
    EXPECT_EQ(RowsInUse(), 0);
    EXPECT_EQ(Screen().Rows().size(), 7u);
    Show();
    ASSERT_TRUE(StepUntil([this] { return RowsInUse() == 7; }));
    // P1 in front shows that filling started over at the first row and did not go on from the
    // third.
    EXPECT_EQ(RowTexts().front(), "#1. P1 / Level: 9");
}

} // namespace
} // namespace Velmora::Testing
