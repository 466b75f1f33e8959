/*
 * Builds the game's sound assets in memory: two effects encoded as WAVE at effectRate and three
 * songs encoded as tracker modules, each paired with its file name.
 */
#include "tools/assetgen/Sounds.h"

#include "tools/assetgen/Effects.h"
#include "tools/assetgen/Songs.h"
#include "tools/assetgen/WaveFile.h"

std::vector<SoundFile> soundFiles()
{
    return {
        { "delete.wav", waveFile(deleteEffect(), effectRate) },
        { "button.wav", waveFile(buttonEffect(), effectRate) },
        { "POPROSTU.mod", moduleFile(popRostu()) },
        { "ELEKFUNK.mod", moduleFile(elekFunk()) },
        { "MIXIFIED.mod", moduleFile(mixified()) },
    };
}
