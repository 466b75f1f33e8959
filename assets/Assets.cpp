/*
 * Keeps the process-wide theme and sound player in one function-local static holder, which
 * releases them at program exit if nobody tore them down first. Setting up releases any earlier
 * pair before building new ones.
 */
#include "assets/Assets.h"

#include "assets/Theme.h"
#include "settings/Settings.h"
#include "sound/SoundPlayer.h"

#include <memory>

namespace {

// The one owner of the process-wide theme and sound player.
struct AssetHolder {
    std::unique_ptr<Theme> theme;
    std::unique_ptr<SoundPlayer> soundPlayer;

    ~AssetHolder() { release(); }
    void release()
    {
        // The sound player is released before the theme.
        soundPlayer.reset();
        theme.reset();
    }
};

AssetHolder& holder()
{
    static AssetHolder assets;
    return assets;
}

} // namespace

void setUpAssets()
{
    Settings& settings = Settings::shared();
    AssetHolder& assets = holder();
    assets.release();

    assets.theme = std::make_unique<Theme>(settings.programFolder);
    assets.theme->loadCommonImages();
    assets.soundPlayer = std::make_unique<SoundPlayer>(settings.programFolder + QLatin1String("sounds"));
    assets.soundPlayer->setUp();
    // A refused graphic set is replaced by "Default", both in the settings and in what is loaded.
    if (!assets.theme->loadGraphicSet(settings.theme)) {
        settings.theme = QStringLiteral("Default");
        assets.theme->loadGraphicSet(settings.theme);
    }
}

void tearDownAssets()
{
    holder().release();
}
