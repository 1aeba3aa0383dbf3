/*
 * Checks that a sound player with nothing loaded accepts Stop and answers repeated media
 * notifications with the abort code.
 */
#include "model/CMediaSoundPlayer.h"

#include <gtest/gtest.h>

TEST(MediaSoundPlayer, WithoutMediaAnswersAbortAndStopsNothing)
{
    CMediaSoundPlayer player;
    EXPECT_FALSE(player.IsLoaded());
    player.Stop();
    EXPECT_EQ(player.OnMediaEvent(), CMediaSoundPlayer::kAbort);
    EXPECT_EQ(player.OnMediaEvent(), CMediaSoundPlayer::kAbort); // every notification alike
    EXPECT_FALSE(player.IsLoaded());
}
