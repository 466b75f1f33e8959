/*
 * Hands each ModulePlayer call straight to the matching libmikmod call or global setting,
 * converting to the library's types. The music reaches `stream` through the game's driver, which
 * is given the stream just before MikMod_Init and loses it when that fails or on exit.
 */
#include "sound/MikModPlayer.h"

#include "sound/MusicDriver.h"

#include <QFile>

#include <mikmod.h>

// libmikmod keeps its drivers and loaders in lists for the whole process,
// beyond MikMod_Exit; registering a loader twice links the list into a loop.
// So a player set up again in the same process registers nothing new.

MikModPlayer::MikModPlayer(MusicStream& stream)
    : stream(stream)
{
}

void MikModPlayer::registerDriver()
{
    static bool registered = false;
    if (!registered)
        MikMod_RegisterDriver(MusicDriver::driver());
    registered = true;
}

void MikModPlayer::registerAllLoaders()
{
    static bool registered = false;
    if (!registered)
        MikMod_RegisterAllLoaders();
    registered = true;
}

void MikModPlayer::setMixing(int musicVolume, int effectVolume, int mixFrequency, unsigned mode)
{
    // These casts keep only the low bits: volumes must fit 0 to 255, frequency and mode 0 to
    // 65535.
    md_musicvolume = UBYTE(musicVolume);
    md_sndfxvolume = UBYTE(effectVolume);
    md_mixfreq = UWORD(mixFrequency);
    md_mode = UWORD(mode);
}

bool MikModPlayer::init()
{
    // The driver's present() and start() read the stream during MikMod_Init, so it must be set
    // first.
    MusicDriver::setStream(&stream);
    md_device = UWORD(MikMod_DriverFromAlias(MusicDriver::alias));
    if (MikMod_Init("") == 0)
        return true;
    MusicDriver::setStream(nullptr);
    return false;
}

void MikModPlayer::setNumVoices(int musicVoices, int effectVoices)
{
    MikMod_SetNumVoices(musicVoices, effectVoices);
}

MODULE* MikModPlayer::load(const QString& path, int maxChannels, bool curious)
{
    // The path is encoded for the local file system before libmikmod opens it.
    return Player_Load(QFile::encodeName(path).constData(), maxChannels, curious ? 1 : 0);
}

void MikModPlayer::enableOutput()
{
    MikMod_EnableOutput();
}

void MikModPlayer::stop()
{
    Player_Stop();
}

void MikModPlayer::start(MODULE* song)
{
    Player_Start(song);
}

void MikModPlayer::setPosition(int position)
{
    Player_SetPosition(UWORD(position));
}

bool MikModPlayer::paused()
{
    return Player_Paused() != 0;
}

void MikModPlayer::togglePause()
{
    Player_TogglePause();
}

bool MikModPlayer::active()
{
    return Player_Active() != 0;
}

void MikModPlayer::update()
{
    MikMod_Update();
}

void MikModPlayer::exit()
{
    // MikMod_Exit runs the driver's finish, which still needs the stream to stop the music.
    MikMod_Exit();
    MusicDriver::setStream(nullptr);
}

void MikModPlayer::release(MODULE* song)
{
    Player_Free(song);
}
