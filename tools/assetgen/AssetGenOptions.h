#pragma once

#include <QString>
#include <QStringList>

// What kubrix-assetgen is asked to do:
//   kubrix-assetgen DATA_DIR [--preview DIR] [--check]
struct AssetGenOptions {
    QString dataDir;    // where the generated tree is written (or compared)
    QString previewDir; // --preview DIR: contact sheets of what was made
    bool check { false }; // --check: compare with DATA_DIR instead of writing
    bool help { false };  // -h, --help

    // Reads the arguments after the program name. False with a one-line
    // reason in `error`, naming the option or argument, for an unknown
    // option, a missing value, no DATA_DIR or more than one.
    bool parse(const QStringList& arguments, QString& error);

    static QString usage();
};
