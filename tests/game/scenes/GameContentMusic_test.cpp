// The music is synthesised on a thread of its own while the game starts; a level that asks for
// it at once, before that thread is done, waits and gets the whole tracks.
#include "game/scenes/GameContent.h"

#include "engine/audio/AudioClip.h"
#include "game/services/GameSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

namespace Velmora {
namespace {

TEST(GameContentMusicTest, MusicAskedForRightAfterLoadingIsWholeAndNamedAsTheLevelsNameIt) {
    const std::unique_ptr<GameContent> content = GameContent::Load(VELMORA_CONTENT_DIR);
    const GameSounds::MusicClips& music = content->MusicClips();
    ASSERT_EQ(music.size(), GameSounds::MusicTrackNames.size());
    for (const char* name : GameSounds::MusicTrackNames) {
        SCOPED_TRACE(name);
        const auto track = music.find(name);
        ASSERT_NE(track, music.end());
        EXPECT_EQ(track->second->Name(), name);
        EXPECT_GT(track->second->Length(), 10.0) << "a loop of eight bars";
    }
    EXPECT_EQ(music.at(GameSounds::MusicCalmName)->FrameCount(), GameSounds::RenderMusicCalm()->FrameCount());
}

TEST(GameContentMusicTest, ContentForARunWithoutSoundHasSilentTracksOfTheSameNames) {
    const std::unique_ptr<GameContent> content =
        GameContent::Load(VELMORA_CONTENT_DIR, GameContent::Music::Silent);
    ASSERT_EQ(content->PendingMusic().wait_for(std::chrono::seconds(0)), std::future_status::ready);
    const GameSounds::MusicClips& music = content->MusicClips();
    ASSERT_EQ(music.size(), GameSounds::MusicTrackNames.size());
    for (const char* name : GameSounds::MusicTrackNames) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(music.contains(name));
        EXPECT_EQ(music.at(name)->FrameCount(), 0);
    }
}

} // namespace
} // namespace Velmora
