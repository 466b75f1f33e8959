// Run with SDL_AUDIODRIVER=dummy to measure without a sound card (the
// figures then leave out the device's own work, which SDL does on its
// audio thread anyway).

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
