#pragma once

#include "game/services/SoundManager.h"

#include <map>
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
// "music_calm": soft chords, bass and a plucked arpeggio at CalmTempo.
AudioClipRef RenderMusicCalm();
// "music_drive": drums, an eighth-note bass and chords at DriveTempo.
AudioClipRef RenderMusicDrive();

// Every effect, for the sound service.
SoundManager::Clips RenderSoundClips();
// Every music track by its name, the names a level's background music may take.
std::map<std::string, AudioClipRef, std::less<>> RenderMusicClips();

} // namespace Velmora::GameSounds
