#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "game/services/DeploymentSettings.h"
#include "game/services/LeaderboardService.h"

#include <functional>
#include <optional>
#include <string>

namespace Velmora {

// The client of the online leaderboard (a Dreamlo board): one entry per player, the stored
// user name with the stored level as its score. Requests go through Engine::HttpClient, whose
// own limits (in wall time) bound every wait, so every callback comes in bounded time.
// Without both codes there is no board: nothing is sent and every read fails. The write code
// is a secret: neither it nor an address holding it is ever logged.
class LeaderboardManager : public Engine::Behaviour<LeaderboardManager>, public LeaderboardService {
public:
    LeaderboardManager() = default;
    explicit LeaderboardManager(LeaderboardSettings settings);

    bool HasBoard() const override;
    bool IsSetUsername() const override;
    void CheckConnectedToDreamloServices(ConnectedCallback callback) override;
    void CheckUsernameExists(std::string username, ExistsCallback callback) override;
    void GetPlayerLeaderboardData(BoardCallback callback) override;
    // Sends the add request; logs leaderboard_submit. Whatever the answer, onAnswered runs
    // once it has come.
    void SetPlayerLeaderboardData(SubmittedCallback onAnswered = {}) override;

    int SubmissionCount() const { return submissions; }

private:
    using ResponseCallback = std::function<void(const std::optional<Engine::HttpResponse>& response)>;
    using TextCallback = std::function<void(const std::optional<std::string>& board)>;

    std::string SetLeaderboardDataUrl() const { return baseUrl + leaderboardPrivateCode; }
    std::string GetLeaderboardDataUrl() const { return baseUrl + leaderboardPublicCode; }

    // Reads the board: its text, or none when the read failed. An empty text is an empty board.
    Engine::Task CRGettingPlayerLeaderboardData(TextCallback callback);
    // Sends a GET of url when there is a board and calls back with its answer once it has
    // come (none without a board), never inside the call that asked.
    Engine::Task CRRequesting(std::string url, ResponseCallback callback);

    int32_t maxUserAmount = 100;
    std::string leaderboardPrivateCode;
    std::string leaderboardPublicCode;
    std::string baseUrl;
    int submissions = 0;
};

} // namespace Velmora
