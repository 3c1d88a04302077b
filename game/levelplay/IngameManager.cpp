// The game flow half of the controller: states, revive rule, screens, music, completion.
#include "game/levelplay/IngameManager.h"

#include "engine/core/EventLog.h"
#include "engine/core/StaticEvent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/Singleton.h"
#include "game/levelplay/StoredLevel.h"
#include "game/player/PlayerController.h"
#include "game/screens/ViewManager.h"
#include "game/services/PlayerPrefsKeys.h"
#include "game/services/ServicesManager.h"
#include "game/services/StoredUsername.h"

#include <string>

namespace Velmora {
namespace {

using PlayerEvent = Engine::StaticEvent<>;

// OnEnable and OnDisable both build their handler here, so the two name the same method on the
// same object.
PlayerEvent::Handler OnBallBurst(IngameManager& flow) {
    return PlayerEvent::Bind<&IngameManager::HandlePlayerDied>(&flow);
}

PlayerEvent::Handler OnReachedFinishLine(IngameManager& flow) {
    return PlayerEvent::Bind<&IngameManager::CompletedLevel>(&flow);
}

} // namespace

void IngameManager::Awake() {
    ClaimSceneInstance(instance, *this, GetRuntime());
    Publish(*this);
}

void IngameManager::OnEnable() {
    PlayerController::BallBurst.Subscribe(OnBallBurst(*this));
    PlayerController::ReachedFinishLine.Subscribe(OnReachedFinishLine(*this));
}

void IngameManager::OnDisable() {
    PlayerController::BallBurst.Unsubscribe(OnBallBurst(*this));
    PlayerController::ReachedFinishLine.Unsubscribe(OnReachedFinishLine(*this));
}

void IngameManager::OnDestroy() {
    ReleaseSceneInstance(instance, *this);
    Withdraw(*this);
}

void IngameManager::Start() {
    StartLevel();
}

void IngameManager::SetIngameState(Velmora::IngameState state) {
    // A repeated state raises no event, so listeners hear changes only. The guard covers just this
    // method: EndRun and the other callers still go on to their view and sound.
    if (state == ingameState) {
        return;
    }
    // Stored before the event goes out, so a listener that asks IngameState() already gets the new
    // state.
    ingameState = state;
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("ingame_state", {{"state", std::string(ToString(state))}});
    }
    IngameEvents::IngameStateChanged.Raise(state, isRevived);
}

// The view manager is looked up after the wait, not before it, because it may come or go during
// the delay.
Engine::Task IngameManager::CRShowingViewWithDelay(ViewType viewType, float delay) {
    co_await Engine::WaitForSeconds(delay);
    if (ViewManager* views = ViewManager::Instance()) {
        views->OnShowView(viewType);
    }
}

// Reached by two delayed calls: from StartLevel for a fresh run and from SetContinueGame after a
// revive. The revived branch only brings back the view and the paused music; the HUD was given its
// finish distance on the first pass.
void IngameManager::PlayingGame() {
    SetIngameState(IngameState::Ingame_Playing);
    if (isRevived) {
        ShowViewAfter(ViewType::INGAME_VIEW, 0.0f);
        ServicesManager::Sound().ResumeMusic(0.5f);
        return;
    }
    if (ViewManager* views = ViewManager::Instance()) {
        if (IngameViewController* hud = views->IngameViewController()) {
            hud->SetFinishZPosition(finishZ);
        }
    }
    PlayBackgroundMusic();
}

void IngameManager::PlayBackgroundMusic() {
    if (settings.musicTracks.Ready()) {
        ServicesManager::Sound().PlayMusic(settings.musicTracks.Find(backgroundMusicName), 0.5f);
    } else {
        StartTask(CRPlayingMusicWhenReady());
    }
}

Engine::Task IngameManager::CRPlayingMusicWhenReady() {
    while (!settings.musicTracks.Ready()) {
        co_await Engine::NextFrame();
    }
    if (ingameState == Velmora::IngameState::Ingame_Playing) {
        ServicesManager::Sound().PlayMusic(settings.musicTracks.Find(backgroundMusicName), 0.5f);
    }
}

// The run may go on, so the music is paused, not stopped: PlayingGame resumes it once
// SetContinueGame has been called.
void IngameManager::Revive() {
    SetIngameState(IngameState::Ingame_Revive);
    ShowViewAfter(ViewType::REVIVE_VIEW, 1.0f);
    ServicesManager::Sound().PauseMusic(0.5f);
}

void IngameManager::EndRun(float endgameDelay) {
    SetIngameState(IngameState::Ingame_GameOver);
    ShowViewAfter(ViewType::ENDGAME_VIEW, endgameDelay);
    SoundService& sound = ServicesManager::Sound();
    sound.StopMusic(0.5f);
    sound.PlaySound(sound.LevelFailed());
}

void IngameManager::GameOver() {
    EndRun(0.25f);
}

// One revive a run: SetContinueGame sets isRevived and only StartLevel clears it. With an ad
// ready, the first burst leads to Revive and a second one to EndRun; with none ready, the first
// burst already ends the run.
void IngameManager::HandlePlayerDied() {
    if (!isRevived && ServicesManager::Ads().IsRewardedVideoAdReady()) {
        Revive();
        return;
    }
    EndRun(1.0f);
}

bool IngameManager::IsReviveScreenUp() const {
    const ViewManager* views = ViewManager::Instance();
    return views != nullptr && views->ActiveViewType() == ViewType::REVIVE_VIEW;
}

void IngameManager::SetContinueGame() {
    // Set before the delayed call, because PlayingGame chooses its branch by it and SetIngameState
    // passes it on to the listeners.
    isRevived = true;
    Invoke(&IngameManager::PlayingGame, 0.05f);
}

// The root of the first effect stands for the whole confetti: it is what gets hidden, moved and
// shown. Null when the list is empty or its first entry is.
Engine::GameObject* IngameManager::ConfettiObject() const {
    if (settings.confettiEffects.empty() || !settings.confettiEffects.front()) {
        return nullptr;
    }
    return &settings.confettiEffects.front()->Object().Root();
}

void IngameManager::CompletedLevel() {
    SetIngameState(IngameState::Ingame_CompleteLevel);
    ShowViewAfter(ViewType::ENDGAME_VIEW, 1.0f);
    SoundService& sound = ServicesManager::Sound();
    sound.StopMusic(0.5f);
    sound.PlaySound(sound.LevelCompleted());
    if (Engine::GameObject* confetti = ConfettiObject()) {
        if (PlayerController* player = PlayerController::Instance()) {
            // Moved before it is activated and played, so the burst starts at the ball. Without a
            // player it stays where it is.
            confetti->SetPosition(player->Object().Position());
        }
        confetti->SetActive(true);
        for (const auto& effect : settings.confettiEffects) {
            if (effect) {
                effect->Play();
            }
        }
    }
    if (settings.testingLevel != 0) {
        return; // a designer's test run neither saves nor reaches the leaderboard
    }
    // The stored number is the one incremented, read within the levels served as level start
    // reads it. The highest level leads to itself again: one past it is no level of the game, and
    // every later start would have to read it back as the highest.
    const LevelRule levels = LevelRuleOf(0, settings.listLevelConfiguration);
    const int32_t savedLevel = ReadStoredLevel(0, levels.highestLevel);
    Engine::PlayerPrefs::SetInt(PlayerPrefsKeys::PPK_SAVED_LEVEL, LevelAfterIn(levels, savedLevel));
    // The level is saved with or without a username; only the leaderboard needs one.
    if (!StoredUsername().empty()) {
        ServicesManager::Leaderboard().SetPlayerLeaderboardData();
    }
}

// Null until StartLevel finds a record for the level, and for good if none serves it. The pointer
// leads into the settings' own list, so it holds only while that list is left unchanged.
const LevelConfiguration* IngameManager::CurrentLevelConfigs() const {
    return currentLevelConfigIndex ? &settings.listLevelConfiguration[*currentLevelConfigIndex] : nullptr;
}

} // namespace Velmora
