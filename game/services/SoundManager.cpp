#include "game/services/SoundManager.h"

#include "engine/core/EventLog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/PlayerPrefsKeys.h"

namespace Velmora {
namespace {

std::string NameOf(const AudioClipRef& clip) {
    return clip ? clip->Name() : std::string();
}

} // namespace

void SoundManager::PlaySound(const AudioClipRef& clip) {
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("sound", {{"clip", NameOf(clip)}});
    }
}

void SoundManager::PlayMusic(const AudioClipRef& audioClip, float /*increaseVolumeTime*/) {
    if (IsMusicOff()) {
        return;
    }
    musicClip = audioClip;
    LogMusic("play");
}

void SoundManager::StopMusic(float /*decreaseVolumeTime*/) {
    LogMusic("stop");
}

void SoundManager::PauseMusic(float /*decreaseVolumeTime*/) {
    LogMusic("pause");
}

void SoundManager::ResumeMusic(float /*increaseVolumeTime*/) {
    LogMusic("resume");
}

bool SoundManager::IsSoundOff() const {
    return Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_SOUND, 1) == 0;
}

bool SoundManager::IsMusicOff() const {
    return Engine::PlayerPrefs::GetInt(PlayerPrefsKeys::PPK_MUSIC, 1) == 0;
}

void SoundManager::LogMusic(const char* op) const {
    if (Engine::EventLog::Enabled()) {
        Engine::EventLog::Emit("music", {{"op", op}, {"clip", NameOf(musicClip)}});
    }
}

} // namespace Velmora
