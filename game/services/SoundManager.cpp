/*
 * Plays effects at once and moves the music's volume by tasks that take one FadeStep a frame. The
 * stored settings hold the two switches; a toggle writes the setting and then mutes or unmutes the
 * source from the same value, so both agree. Stop, pause and resume log at the call and leave the
 * source to a task, so a stop or pause takes hold only once its fade has run out. Sources are
 * looked up again at each use, and a missing one skips the audio but neither the stored switch nor
 * the log.
 */
#include "game/services/SoundManager.h"

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"
#include "engine/math/Math.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/PlayerPrefsKeys.h"

#include <string>

namespace Velmora {
namespace {

// An empty clip gives an empty name, so an event can still be logged for it.
std::string NameOf(const AudioClipRef& clip) {
    return clip ? clip->Name() : std::string();
}

// A key that was never stored reads as 1, so a switch is on until a 0 is stored.
bool IsSwitchOff(std::string_view key) {
    return Engine::PlayerPrefs::GetInt(key, 1) == 0;
}

// Flips the stored switch and mutes the source to match.
void Toggle(std::string_view key, Engine::AudioSource* source) {
    // The stored value decides, not the source's mute: 0 becomes 1 and unmutes, while 1 or a
    // missing key becomes 0 and mutes.
    const bool turnOn = IsSwitchOff(key);
    Engine::PlayerPrefs::SetInt(key, turnOn ? 1 : 0);
    if (source != nullptr) {
        source->SetMute(!turnOn);
    }
}

} // namespace

void SoundManager::Start() {
    for (std::string_view key : {PlayerPrefsKeys::PPK_SOUND, PlayerPrefsKeys::PPK_MUSIC}) {
        // Only a missing key is written, so a 0 stored in an earlier run survives and mutes its
        // source below.
        if (!Engine::PlayerPrefs::HasKey(key)) {
            Engine::PlayerPrefs::SetInt(key, 1);
        }
    }
    if (Engine::AudioSource* sound = SoundSource()) {
        sound->SetMute(IsSoundOff());
    }
    if (Engine::AudioSource* music = MusicSource()) {
        music->SetMute(IsMusicOff());
    }
}

bool SoundManager::IsSoundOff() const {
    return IsSwitchOff(PlayerPrefsKeys::PPK_SOUND);
}

bool SoundManager::IsMusicOff() const {
    return IsSwitchOff(PlayerPrefsKeys::PPK_MUSIC);
}

void SoundManager::ToggleSound() {
    Toggle(PlayerPrefsKeys::PPK_SOUND, SoundSource());
}

void SoundManager::ToggleMusic() {
    Toggle(PlayerPrefsKeys::PPK_MUSIC, MusicSource());
}

void SoundManager::PlaySound(const AudioClipRef& clip) {
    // A muted source is still asked: it stays silent on its own.
    if (Engine::AudioSource* sound = SoundSource(); sound != nullptr && clip) {
        sound->PlayOneShot(clip);
    }
    // Logged with a muted or missing source too: the event records the request, not what was
    // heard.
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("sound", {{"clip", NameOf(clip)}});
    }
}

void SoundManager::PlayMusic(const AudioClipRef& audioClip, float increaseVolumeTime) {
    if (IsMusicOff()) {
        return; // not even assigned: switching music on later plays nothing until the next level
    }
    // Set before LogMusic, which takes the clip's name from here; later stops, pauses and resumes
    // log the same name.
    musicClip = audioClip;
    if (Engine::AudioSource* music = MusicSource()) {
        music->SetClip(audioClip);
        music->SetLoop(true);
        music->Play();
    }
    LogMusic("play");
    StartTask(CRIncreasingVolume(increaseVolumeTime));
}

void SoundManager::StopMusic(float decreaseVolumeTime) {
    LogMusic("stop");
    StartTask(CRDecreasingVolume(decreaseVolumeTime));
}

void SoundManager::PauseMusic(float decreaseVolumeTime) {
    LogMusic("pause");
    StartTask(CRPausingMusic(decreaseVolumeTime));
}

void SoundManager::ResumeMusic(float increaseVolumeTime) {
    LogMusic("resume");
    StartTask(CRResumingMusic(increaseVolumeTime));
}

// Time is added before the volume is set, so the first step already moves it: 0 to 0.3 over 1 s at
// 0.25 s a frame gives 0.075, 0.15, 0.225 and 0.3, and the fifth call returns false. A duration of
// 0 returns before the division. Elapsed time also grows without a source, so the waiting task
// still ends.
bool SoundManager::FadeStep(float& elapsed, float duration, float from, float to) {
    if (elapsed >= duration) {
        return false;
    }
    elapsed += Time().DeltaTime();
    if (Engine::AudioSource* music = MusicSource()) {
        music->SetVolume(Engine::Lerp(from, to, elapsed / duration));
    }
    return true;
}

// Overlapping fades do not cancel each other: each writes the volume every frame until it
// reaches its own end.
Engine::Task SoundManager::CRIncreasingVolume(float increaseVolumeTime) {
    if (Engine::AudioSource* music = MusicSource()) {
        music->SetVolume(0.0f);
    }
    for (float t = 0.0f; FadeStep(t, increaseVolumeTime, 0.0f, MusicFullVolume);) {
        co_await Engine::NextFrame();
    }
}

Engine::Task SoundManager::CRDecreasingVolume(float decreaseVolumeTime) {
    // Read once before the first step, because each step overwrites the volume it would be read
    // from.
    const float startVolume = MusicSource() != nullptr ? MusicSource()->Volume() : 0.0f;
    for (float t = 0.0f; FadeStep(t, decreaseVolumeTime, startVolume, 0.0f);) {
        co_await Engine::NextFrame();
    }
    if (Engine::AudioSource* music = MusicSource()) {
        music->Stop(); // its volume stays at 0
    }
}

Engine::Task SoundManager::CRPausingMusic(float decreaseVolumeTime) {
    const float startVolume = MusicSource() != nullptr ? MusicSource()->Volume() : 0.0f;
    for (float t = 0.0f; FadeStep(t, decreaseVolumeTime, startVolume, 0.0f);) {
        co_await Engine::NextFrame();
    }
    if (Engine::AudioSource* music = MusicSource()) {
        music->Pause();
        // Put back only after the pause, when it cannot be heard, so the paused source does not
        // keep the faded 0.
        music->SetVolume(startVolume);
    }
}

Engine::Task SoundManager::CRResumingMusic(float increaseVolumeTime) {
    if (Engine::AudioSource* music = MusicSource()) {
        music->UnPause();
        // A finished pause has restored the old volume, so it is brought down here for the fade-in
        // to rise from silence.
        music->SetVolume(0.0f);
    }
    for (float t = 0.0f; FadeStep(t, increaseVolumeTime, 0.0f, MusicFullVolume);) {
        co_await Engine::NextFrame();
    }
}

void SoundManager::LogMusic(const char* op) const {
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("music", {{"op", op}, {"clip", NameOf(musicClip)}});
    }
}

} // namespace Velmora
