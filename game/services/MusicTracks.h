#pragma once

#include "game/services/GameSounds.h"

#include <future>
#include <string_view>

namespace Velmora {

// The music tracks by name, which may still be being synthesised on their own thread when a
// level asks for them. A windowed game never waits: a track asked for before it is ready is
// not there yet, and the level starts it once it is (IngameManager). A headless run waits
// where the track is first played instead, so that its event log does not depend on the
// machine's speed.
class MusicTracks {
public:
    MusicTracks() = default; // no music at all
    explicit MusicTracks(GameSounds::MusicClips ready);
    MusicTracks(std::shared_future<GameSounds::MusicClips> pending, bool waitForIt);

    // Whether the tracks can be read now (always, for a run that waits).
    bool Ready() const;
    // The track of this name, or null when there is none; only once Ready().
    AudioClipRef Find(std::string_view name) const;

private:
    std::shared_future<GameSounds::MusicClips> tracks;
    bool waitWhenAsked = true;
};

} // namespace Velmora
