#pragma once

#include "game/services/SoundManager.h"

#include <array>
#include <map>
#include <stop_token>
#include <string>

// The game's sounds, synthesised at start-up: every effect of the sound service and the
// looping music tracks the levels name. Each Render function makes its clip anew.
namespace Velmora::GameSounds {

// A music track's tempo and length: a whole number of bars, so that it loops on the beat.
struct MusicTempo {
    float beatsPerMinute;
    int beatsPerBar;
    int bars;
};
inline constexpr MusicTempo CalmTempo{96.0f, 4, 8};
inline constexpr MusicTempo DriveTempo{112.0f, 4, 8};

// A soft tick.
AudioClipRef RenderButton();
// A rising blip.
AudioClipRef RenderPlayerScaleUp();
// A falling blip.
AudioClipRef RenderPlayerScaleDown();
// A short shimmer of high, trembling bells.
AudioClipRef RenderPlayerChangedColor();
// A crunchy burst of noise on a low thump.
AudioClipRef RenderPlayerSmashedWall();
// A pop with a tail of noise.
AudioClipRef RenderPlayerDied();
// A happy rising arpeggio.
AudioClipRef RenderLevelCompleted();
// A falling three-note phrase.
AudioClipRef RenderLevelFailed();
// MusicCalmName: soft chords, bass and a plucked arpeggio at CalmTempo.
AudioClipRef RenderMusicCalm();
// MusicDriveName: drums, an eighth-note bass and chords at DriveTempo.
AudioClipRef RenderMusicDrive();

// Every effect, for the sound service.
SoundManager::Clips RenderSoundClips();
// The music tracks' names, the names a level's background music may take.
inline constexpr const char* MusicCalmName = "music_calm";
inline constexpr const char* MusicDriveName = "music_drive";
inline constexpr std::array<const char*, 2> MusicTrackNames{MusicCalmName, MusicDriveName};

// Every music track by its name; none at all once stop is requested, which ends the synthesis
// within a bar.
using MusicClips = std::map<std::string, AudioClipRef, std::less<>>;
MusicClips RenderMusicClips(const std::stop_token& stop = {});
// Every music track by its name, each a silent clip of no length: for a run that has no
// audio device to hear them.
MusicClips SilentMusicClips();

} // namespace Velmora::GameSounds
