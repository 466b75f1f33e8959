// Without a sound card, run with SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null:
// SDL's dummy driver opens one device only, so with the music holding it an
// effect would find no device and cost nothing. The device's own work runs
// on SDL's audio threads and is not counted.

#include "persistence/Settings.h"
#include "sound/SoundPlayer.h"

#include <benchmark/benchmark.h>

namespace {

const QString soundsFolder = QStringLiteral(KUBRIX_DATA_DIR "/sounds");

// The music timer's slot, 20 times a second in the game.
void musicUpdate(benchmark::State& state)
{
    SoundPlayer player(soundsFolder);
    player.setUp();
    player.playNextSong();
    for (auto _ : state)
        player.update();
}
BENCHMARK(musicUpdate);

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
