// The sound player with the real libmikmod, under SDL's dummy audio driver:
// the shipped songs load and play, pausing follows the setting, a second
// player in the same process works, nothing hangs however the music is
// switched while SDL's audio thread plays, and without any audio device the
// game runs on silently.

#include "settings/Settings.h"
#include "sound/SoundPlayer.h"

#include <SDL.h>
#include <mikmod.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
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
        // Song time is counted in 1/1024 s. Beyond the fifth of a second
        // written ahead, the song went on only as SDL's audio thread played it.
        EXPECT_GT(Player_GetModule()->sngtime, 300u) << "SDL's audio thread plays the song";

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

// Music switched off and on, songs started, effects played, and the player
// left as the game quits, over and over while SDL's audio thread plays. A
// watchdog fails the test rather than letting a deadlock hang it.
TEST(SoundPlayerDevice, NeverHangsWhateverIsDoneWhileTheAudioThreadPlays)
{
    Settings::shared().playSounds = true;
    std::promise<void> finished;
    std::thread game([&finished] {
        for (int run = 0; run < 16; ++run) {
            Settings::shared().playMusic = run % 2 == 0;
            SoundPlayer player(soundsFolder);
            player.setUp();
            player.playNextSong();
            for (int tick = 0; tick < 40; ++tick) {
                player.update();
                player.setMusicOn(tick % 3 != 0);
                if (tick % 7 == 0)
                    player.playNextSong();
                player.playEffect(tick % 2 == 0 ? "delete" : "button");
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Half the time SDL goes first, as when the game's window closes.
            if (run % 2 == 1)
                SDL_Quit();
        }
        finished.set_value();
    });
    if (finished.get_future().wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        std::fprintf(stderr, "The sound player hung: deadlocked with SDL's audio thread?\n");
        std::_Exit(1); // the hung thread cannot be joined
    }
    game.join();
    Settings::shared().playMusic = true;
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
