// kubrix-assetgen: writes the game's pictures, fonts, sounds and songs.
//   kubrix-assetgen DATA_DIR [--preview DIR] [--check]
// --check compares instead of writing and fails when a file differs.

#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/Previews.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int usage()
{
    std::fprintf(stderr, "usage: kubrix-assetgen DATA_DIR [--preview DIR] [--check]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QString dataDir, previewDir;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--check")
            check = true;
        else if (arg == "--preview" && i + 1 < argc)
            previewDir = QString::fromLocal8Bit(argv[++i]);
        else if (!arg.startsWith("--") && dataDir.isEmpty())
            dataDir = arg;
        else
            return usage();
    }
    if (dataDir.isEmpty())
        return usage();

    int failures = 0;
    for (const GeneratedFile& file : generateDataTree()) {
        const QString path = dataDir + "/" + file.path;
        if (check ? readFile(path) != file.bytes : !writeFile(path, file.bytes)) {
            std::fprintf(stderr, "%s: %s\n", check ? "differs" : "cannot write", qPrintable(path));
            ++failures;
        }
    }
    if (!previewDir.isEmpty() && !writePreviews(previewDir)) {
        std::fprintf(stderr, "cannot write previews to %s\n", qPrintable(previewDir));
        ++failures;
    }
    return failures ? 1 : 0;
}
