// Without a sound card, run with SDL_AUDIODRIVER=dummy: it plays in real
// time like a card. What SDL's audio thread does (reading the music written
// ahead and adding the effect) is not counted.

#include "settings/Settings.h"
#include "sound/SoundPlayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

const QString soundsFolder = QStringLiteral(KUBRIX_DATA_DIR "/sounds");

// The music timer's slot, 20 times a second in the game: each update mixes
// the twentieth of a second the device has played since the last.
void musicUpdate(benchmark::State& state)
{
    Settings::shared().playMusic = true;
    SoundPlayer player(soundsFolder);
    player.setUp();
    player.playNextSong();
    player.update(); // the first fills the whole stretch written ahead
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state.ResumeTiming();
        player.update();
    }
}
BENCHMARK(musicUpdate)->Iterations(40)->Unit(benchmark::kMicrosecond);

// A "delete" effect handed to the output, as a match does.
void playEffect(benchmark::State& state)
{
    Settings::shared().playSounds = true;
    SoundPlayer player(soundsFolder);
    player.setUp();
    for (auto _ : state)
        player.playEffect(QStringLiteral("delete"));
}
BENCHMARK(playEffect)->Unit(benchmark::kMicrosecond);

} // namespace
