/*
 * Looks music up in a shared future, whether the clips were ready at construction or are still
 * being made. With no future at all, Ready answers true and Find gives null.
 */
#include "game/services/MusicTracks.h"

#include <chrono>
#include <utility>

namespace Velmora {

MusicTracks::MusicTracks(GameSounds::MusicClips ready) {
    std::promise<GameSounds::MusicClips> made;
    made.set_value(std::move(ready));
    tracks = made.get_future().share();
}

MusicTracks::MusicTracks(std::shared_future<GameSounds::MusicClips> pending, bool waitForIt)
    : tracks(std::move(pending)), waitWhenAsked(waitForIt) {}

bool MusicTracks::Ready() const {
    return !tracks.valid() || waitWhenAsked ||
           tracks.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

AudioClipRef MusicTracks::Find(std::string_view name) const {
    if (!tracks.valid()) {
        return nullptr;
    }
    // Blocks until the clips are there, which is how a waiting run waits; the reference stays good
    // because tracks holds the result.
    const GameSounds::MusicClips& clips = tracks.get();
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

} // namespace Velmora
