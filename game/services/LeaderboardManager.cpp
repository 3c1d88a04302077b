/*
 * Reads the online board and submits the player's entry to it, all by HTTP GET. Each public
 * operation that takes a callback starts a task, and all of these end in CRRequesting, which sends
 * the request, waits frame by frame and hands over the answer. The three reads go through
 * CRGettingPlayerLeaderboardData first, which reduces the answer to the board's text or none; each
 * read then draws its own result from that text. What is submitted comes from the stored name and
 * level, not from the caller.
 */
#include "game/services/LeaderboardManager.h"

#include "engine/core/EventLog.h"
#include "engine/net/FormEscape.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/LeaderboardText.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/StoredUsername.h"

#include <memory>
#include <utility>

namespace Velmora {
namespace {

// Leaves before the JSON is built, so a run without the event log pays nothing for a long board.
void LogBoard(const std::vector<LeaderboardData>& board) {
    if (!Engine::EventLog::Enabled()) {
        return;
    }
    nlohmann::json entries = nlohmann::json::array();
    for (const LeaderboardData& entry : board) {
        entries.push_back({{"name", entry.Username()}, {"level", entry.Level()}});
    }
    Engine::EventLog::Emit("leaderboard_board", {{"entries", std::move(entries)}});
}

} // namespace

// A negative maxUsers is kept as it is: ParseLeaderboard cuts nothing then.
LeaderboardManager::LeaderboardManager(LeaderboardSettings settings)
    : maxUserAmount(settings.maxUsers), leaderboardPrivateCode(std::move(settings.writeCode)),
      leaderboardPublicCode(std::move(settings.readCode)), baseUrl(std::move(settings.baseUrl)) {}

// Reads need only the public code and submissions only the private one, yet a single missing code
// turns both off.
bool LeaderboardManager::HasBoard() const {
    return !leaderboardPrivateCode.empty() && !leaderboardPublicCode.empty();
}

bool LeaderboardManager::IsSetUsername() const {
    return !StoredUsername().empty();
}

// Connected means that a read of the board succeeded, so an empty board still counts and a failed
// status does not.
void LeaderboardManager::CheckConnectedToDreamloServices(ConnectedCallback callback) {
    StartTask(CRGettingPlayerLeaderboardData(
        [callback = std::move(callback)](const std::optional<std::string>& board) {
            if (callback) {
                callback(board.has_value());
            }
        }));
}

// A board that cannot be read counts as holding every name; one read as empty holds none, so
// the first player can take a name.
void LeaderboardManager::CheckUsernameExists(std::string username, ExistsCallback callback) {
    StartTask(CRGettingPlayerLeaderboardData([username = std::move(username), callback = std::move(callback)](
                                                 const std::optional<std::string>& board) {
        if (callback) {
            callback(!board || LeaderboardHasName(*board, username));
        }
    }));
}

void LeaderboardManager::GetPlayerLeaderboardData(BoardCallback callback) {
    StartTask(CRGettingPlayerLeaderboardData(
        [this, callback = std::move(callback)](const std::optional<std::string>& board) {
            std::vector<LeaderboardData> entries =
                board ? ParseLeaderboard(*board, maxUserAmount) : std::vector<LeaderboardData>{};
            // Logged before the entries are moved into the callback, and even when there is no
            // callback.
            LogBoard(entries);
            if (callback) {
                callback(std::move(entries));
            }
        }));
}

// Counts and logs each submission asked for, also without a board, when CRRequesting sends
// nothing. The level is 0 when none is stored.
void LeaderboardManager::SetPlayerLeaderboardData(SubmittedCallback onAnswered) {
    ++submissions;
    const std::string username = StoredUsername();
    const int32_t level = Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, 0);
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("leaderboard_submit", {{"name", username}, {"level", level}});
    }
    // The name is one segment of the path, so it goes in escaped: Ann at level 7 ends the address
    // in "/add-pipe/Ann/7".
    StartTask(CRRequesting(SetLeaderboardDataUrl() + "/add-pipe/" + Engine::FormEscape(username) + "/" +
                               std::to_string(level),
                           [onAnswered = std::move(onAnswered)](const std::optional<Engine::HttpResponse>&) {
                               if (onAnswered) {
                                   onAnswered();
                               }
                           }));
}

Engine::Task LeaderboardManager::CRGettingPlayerLeaderboardData(TextCallback callback) {
    return CRRequesting(
        GetLeaderboardDataUrl() + "/pipe",
        [callback = std::move(callback)](const std::optional<Engine::HttpResponse>& response) {
            if (response && response->Succeeded()) {
                // A board too big to keep whole is no fault of the network: its best lines do.
                callback(response->truncated ? std::string(CompleteLines(response->body)) : response->body);
            } else {
                callback(std::nullopt);
            }
        });
}

Engine::Task LeaderboardManager::CRRequesting(std::string url, ResponseCallback callback) {
    // Written by the client's handler, which may come after this task has ended.
    auto answer = std::make_shared<std::optional<Engine::HttpResponse>>();
    // Asked once, so that sending and waiting agree. Without a board no handler would ever fill
    // the answer, and the loop below must be skipped.
    const bool sent = HasBoard();
    if (sent) {
        Engine::HttpClient::Current().Get(
            std::move(url), [answer](const Engine::HttpResponse& response) { *answer = response; });
    }
    // Callbacks never run inside the call that asked. The client answers every request
    // within its limits, so this wait ends.
    co_await Engine::NextFrame();
    while (sent && !*answer) {
        co_await Engine::NextFrame();
    }
    // Called without a test for empty, so callers must pass a real function; both callers here
    // pass a lambda.
    callback(*answer);
}

} // namespace Velmora
