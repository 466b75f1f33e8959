/*
 * Gathers every generated asset into one list of paths and file contents, in a fixed order: common
 * pictures and font pictures under common/, each named block set's pictures under themes/, sounds
 * under sounds/ and one launcher icon per size under icons/.
 */
#include "tools/assetgen/DataTree.h"

#include "tools/assetgen/Fonts.h"
#include "tools/assetgen/Icon.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/PixelArt.h"
#include "tools/assetgen/Sounds.h"

std::vector<GeneratedFile> generateDataTree()
{
    std::vector<GeneratedFile> files;
    for (const Picture& picture : commonPictures())
        files.push_back({ "common/" + picture.name, pngBytes(picture.image) });
    for (const FontFile& font : fontFiles())
        files.push_back({ "common/" + font.name, pngBytes(font.picture) });
    for (const QString& set : blockSetNames()) {
        for (const Picture& picture : blockSet(set))
            files.push_back({ "themes/" + picture.name, pngBytes(picture.image) });
    }
    // Sounds already arrive as file bytes, so only pictures pass through pngBytes.
    for (const SoundFile& sound : soundFiles())
        files.push_back({ "sounds/" + sound.name, sound.bytes });
    for (const int size : launcherIconSizes)
        files.push_back({ QStringLiteral("icons/kubrix-%1.png").arg(size), pngBytes(launcherIcon(size)) });
    return files;
}
