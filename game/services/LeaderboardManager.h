#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/services/DeploymentSettings.h"
#include "game/services/LeaderboardService.h"

#include <functional>
#include <optional>
#include <string>

namespace Velmora {

// The client of the online leaderboard (a Dreamlo board): one entry per player, the stored
// user name with the stored level as its score. Requests go through Engine::HttpClient; a
// board read waits at most InProgressWaitSeconds of game time for its answer, so every
// callback comes in bounded time. Without both codes the board is unreachable and nothing is
// sent. The write code is a secret: neither it nor an address holding it is ever logged.
class LeaderboardManager : public Engine::Behaviour<LeaderboardManager>, public LeaderboardService {
public:
    static constexpr float InProgressWaitSeconds = 3.0f;

    LeaderboardManager() = default;
    explicit LeaderboardManager(LeaderboardSettings settings);

    bool IsSetUsername() const override;
    void CheckConnectedToDreamloServices(ConnectedCallback callback) override;
    void CheckUsernameExists(std::string username, ExistsCallback callback) override;
    void GetPlayerLeaderboardData(BoardCallback callback) override;
    // Sends the add request and looks at no answer; logs leaderboard_submit.
    void SetPlayerLeaderboardData() override;

    int SubmissionCount() const { return submissions; }

private:
    using TextCallback = std::function<void(const std::optional<std::string>& board)>;

    std::string SetLeaderboardDataUrl() const { return baseUrl + leaderboardPrivateCode; }
    std::string GetLeaderboardDataUrl() const { return baseUrl + leaderboardPublicCode; }

    // Reads the board: its text, or none when the read failed or was still running after the
    // wait. An empty text is an empty board.
    Engine::Task CRGettingPlayerLeaderboardData(TextCallback callback);

    int32_t maxUserAmount = 100;
    std::string leaderboardPrivateCode;
    std::string leaderboardPublicCode;
    std::string baseUrl;
    int submissions = 0;
};

} // namespace Velmora
