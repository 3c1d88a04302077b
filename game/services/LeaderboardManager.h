#pragma once

#include "engine/core/Component.h"
#include "game/services/LeaderboardService.h"

namespace Velmora {

// The online leaderboard client. This version records each submission in the event log;
// the web requests come with an HTTP backend (Engine::HttpClient).
class LeaderboardManager : public Engine::Behaviour<LeaderboardManager>, public LeaderboardService {
public:
    void SetPlayerLeaderboardData() override;
    int SubmissionCount() const { return submissions; }

private:
    int submissions = 0;
};

} // namespace Velmora
