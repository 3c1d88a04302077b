#pragma once

#include "engine/core/Clock.h"
#include "game/common/RunView.h"
#include "game/screens/ViewManager.h"

#include <vector>

namespace Velmora::Testing {

// A run the screens see through RunFlow while it lives: the test sets what it reports, and
// it keeps the game time of each call the screens make on it.
class FakeRunFlow final : public RunFlow {
public:
    explicit FakeRunFlow(const Engine::Clock& gameClock) : clock(gameClock) { Publish(*this); }
    ~FakeRunFlow() { Withdraw(*this); }
    FakeRunFlow(const FakeRunFlow&) = delete;
    FakeRunFlow& operator=(const FakeRunFlow&) = delete;

    Velmora::IngameState IngameState() const override { return state; }
    int32_t CurrentLevel() const override { return level; }
    bool IsRevived() const override { return revived; }
    float ReviveWaitTime() const override { return reviveWaitTime; }
    // As the game's flow answers it: from the screen the test shows.
    bool IsReviveScreenUp() const override {
        const ViewManager* views = ViewManager::Instance();
        return views != nullptr && views->ActiveViewType() == ViewType::REVIVE_VIEW;
    }
    void GameOver() override { gameOvers.push_back(clock.Time()); }
    void SetContinueGame() override { continues.push_back(clock.Time()); }

    Velmora::IngameState state = Velmora::IngameState::Ingame_Revive;
    int32_t level = 1;
    bool revived = false;
    float reviveWaitTime = 5.0f;
    std::vector<double> gameOvers;
    std::vector<double> continues;

private:
    const Engine::Clock& clock;
};

// A ball the screens see through RunningBall while it lives, where and as the test puts it.
class FakeRunningBall final : public RunningBall {
public:
    FakeRunningBall() { Publish(*this); }
    ~FakeRunningBall() { Withdraw(*this); }
    FakeRunningBall(const FakeRunningBall&) = delete;
    FakeRunningBall& operator=(const FakeRunningBall&) = delete;

    Velmora::PlayerState PlayerState() const override { return state; }
    Engine::Vector3 WorldPosition() const override { return position; }

    Velmora::PlayerState state = Velmora::PlayerState::Player_Living;
    Engine::Vector3 position{0.0f};
};

} // namespace Velmora::Testing
