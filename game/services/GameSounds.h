#pragma once

#include "game/services/SoundManager.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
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

// Asks a music synthesis under way to give up, when the run it was for has ended. Copies share
// one request, so the synthesis keeps its copy alive after its asker has gone. (Not
// std::stop_source: the browser build's library has none.)
class SynthesisStop {
public:
    void Request() const { requested->store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool Requested() const { return requested->load(std::memory_order_relaxed); }

private:
    std::shared_ptr<std::atomic<bool>> requested = std::make_shared<std::atomic<bool>>(false);
};

// Every music track by its name; none at all once stop is requested, which ends the synthesis
// within a bar.
using MusicClips = std::map<std::string, AudioClipRef, std::less<>>;
MusicClips RenderMusicClips(const SynthesisStop& stop = {});
// Every music track by its name, each a silent clip of no length: for a run that has no
// audio device to hear them.
MusicClips SilentMusicClips();

} // namespace Velmora::GameSounds
