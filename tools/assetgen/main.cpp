// kubrix-assetgen: writes the game's pictures, fonts, sounds and songs
// (AssetGenOptions has the command line).

#include "tools/assetgen/AssetGenOptions.h"
#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/Previews.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

// Creates any missing parent folders first, and succeeds only when the file opens and every byte
// is written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A missing or unreadable file yields an empty array, which compares unequal to any non-empty
// generated file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    AssetGenOptions options;
    QString error;
    // A parse error prints the error followed by the usage and exits with status 2, which is
    // distinct from the status 1 used for file failures.
    if (!options.parse(arguments, error)) {
        std::fprintf(stderr, "kubrix-assetgen: %s\n%s", qPrintable(error), qPrintable(AssetGenOptions::usage()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(AssetGenOptions::usage()), stdout);
        return 0;
    }

    int failures = 0;
    for (const GeneratedFile& file : generateDataTree()) {
        const QString path = options.dataDir + "/" + file.path;
        // In check mode nothing is written, and each generated file is compared with the one on
        // disk instead. Failures are counted rather than ending the run, so every bad path is
        // reported.
        if (options.check ? readFile(path) != file.bytes : !writeFile(path, file.bytes)) {
            std::fprintf(stderr, "%s: %s\n", options.check ? "differs" : "cannot write", qPrintable(path));
            ++failures;
        }
    }
    // Previews are written only when a preview folder was given, and this happens in check mode
    // too.
    if (!options.previewDir.isEmpty() && !writePreviews(options.previewDir)) {
        std::fprintf(stderr, "cannot write previews to %s\n", qPrintable(options.previewDir));
        ++failures;
    }
    // Status 1 when any file differed or could not be written, or the previews failed.
    return failures ? 1 : 0;
}
