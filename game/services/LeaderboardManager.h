#pragma once

#include "engine/core/Component.h"

namespace Velmora {

// The online leaderboard client. This version records each submission in the event log;
// the web requests come with the leaderboard service.
class LeaderboardManager : public Engine::Behaviour<LeaderboardManager> {
public:
    // Submits the stored user name with the stored level.
    void SetPlayerLeaderboardData();
    int SubmissionCount() const { return submissions; }

private:
    int submissions = 0;
};

} // namespace Velmora
