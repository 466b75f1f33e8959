// The sound player with the real libmikmod, under SDL's dummy audio driver:
// the shipped songs load and play, pausing follows the setting, a second
// player in the same process works, and without any audio device the game
// runs on silently.

#include "persistence/Settings.h"
#include "sound/SoundPlayer.h"

#include <SDL.h>
#include <mikmod.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

const QString soundsFolder = QStringLiteral(KUBRIX_DATA_DIR "/sounds");

TEST(SoundPlayerDevice, PlaysTheShippedSongsAndEffects)
{
    Settings::shared().playMusic = true;
    Settings::shared().playSounds = true;
    for (int run = 0; run < 2; ++run) { // libmikmod set up and left twice in one process
        SoundPlayer player(soundsFolder);
        player.setUp();
        ASSERT_TRUE(player.musicAvailable()) << MikMod_strerror(MikMod_errno);
        EXPECT_EQ(player.songCount(), 3);
        ASSERT_NE(player.effect("delete"), nullptr);
        ASSERT_NE(player.effect("button"), nullptr);

        player.playNextSong();
        EXPECT_TRUE(Player_Active());
        EXPECT_FALSE(Player_Paused());
        for (int tick = 0; tick < 10; ++tick) {
            player.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(Player_Active());
        EXPECT_GT(Player_GetModule()->sngtime, 0u) << "SDL's audio thread mixes the song";

        player.setMusicOn(false);
        EXPECT_TRUE(Player_Paused());
        player.update();
        EXPECT_TRUE(Player_Active()) << "a paused song is still in play";
        player.setMusicOn(true);
        EXPECT_FALSE(Player_Paused());

        player.playEffect("delete");
        player.playEffect("button");
    }
}

TEST(SoundPlayerDevice, WithoutAnAudioDeviceTheGameRunsSilently)
{
    SDL_Quit(); // forget the dummy driver another test may have started
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    Settings::shared().playMusic = true;
    Settings::shared().playSounds = true;
    {
        SoundPlayer player(soundsFolder);
        player.setUp();
        EXPECT_FALSE(player.musicAvailable());
        EXPECT_EQ(player.songCount(), 0);
        player.playNextSong();
        player.update();
        player.setMusicOn(false);
        player.setMusicOn(true);
        player.playEffect("delete");
    }
    qputenv("SDL_AUDIODRIVER", "dummy");
    SDL_Quit();
}

} // namespace
