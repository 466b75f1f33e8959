// The Debian package that scripts/package makes of the build (made once per
// test run, before these tests): what it holds and where, what it depends
// on, the menu entry, the listing and the manual pages, and the game and
// kubrix-levels run from a root it is unpacked into.

#include "tests/app/KubrixRun.h"

#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>

namespace {

// Finds a tool on the search path; an empty result means it is absent, which several tests take as
// a reason to skip rather than fail.
QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

class PackageTest : public KubrixRun {
protected:
    // Each test unpacks the one built package into a "root" folder before looking at it; a missing
    // dpkg-deb skips the test rather than failing it.
    void SetUp() override
    {
        KubrixRun::SetUp();
        if (tool("dpkg-deb").isEmpty())
            GTEST_SKIP() << "dpkg-deb is missing (install it with scripts/install-deps)";
        const QStringList packages = QDir(QStringLiteral(KUBRIX_PACKAGE_DIR)).entryList({ "kubrix_*.deb" }, QDir::Files);
        // Exactly one match is required: with none there is nothing to test, and with two, such as
        // an older package left beside the new one, it would be unclear which was checked.
        ASSERT_EQ(packages.size(), 1) << "scripts/package left no single package in " KUBRIX_PACKAGE_DIR;
        package = QStringLiteral(KUBRIX_PACKAGE_DIR "/") + packages.first();
        unpacked = path(QStringLiteral("root"));
        QByteArray errors;
        // dpkg-deb -x only extracts the data files, so no maintainer script runs and no root
        // rights are needed.
        ASSERT_EQ(run(tool("dpkg-deb"), { "-x", package, unpacked }, &errors), 0) << errors.data();
    }

    // A field of the package's control file.
    QString field(const char* name) const
    {
        // dpkg-deb -f prints one field of the control file; the trailing newline is trimmed so the
        // value compares directly with a plain string.
        QByteArray value;
        EXPECT_EQ(run(tool("dpkg-deb"), { "-f", package, QLatin1String(name) }, nullptr, &value), 0) << name;
        return QString::fromUtf8(value).trimmed();
    }

    // Maps a path relative to the installed prefix into the unpacked tree, e.g. "games/kubrix" to
    // the root followed by "/usr/games/kubrix".
    QString installed(const QString& file) const { return unpacked + QStringLiteral("/usr/") + file; }

    // Runs a program; its exit code, with what it printed on both streams.
    int runTool(const QString& program, const QStringList& arguments, QString* printed) const
    {
        // Standard output comes first and the error stream after it, so the text is not in the
        // order it was printed; printed must not be null.
        QByteArray errors, output;
        const int code = run(program, arguments, &errors, &output);
        *printed = QString::fromUtf8(output + errors);
        return code;
    }

    QString package;
    QString unpacked;
};

const QString appId = QStringLiteral("org.kubrix.Kubrix");

TEST_F(PackageTest, HoldsTheGameWhereDebianPutsGames)
{
    const QString expected[] = {
        "games/kubrix",
        "games/kubrix-levels",
        "share/games/kubrix/demos/Level_01.demo",
        "share/games/kubrix/common/front_title.png",
        "share/games/kubrix/levels/Tactics.levels",
        "share/applications/" + appId + ".desktop",
        "share/metainfo/" + appId + ".metainfo.xml",
        "share/man/man6/kubrix.6.gz",
        "share/man/man6/kubrix-levels.6.gz",
        "share/doc/kubrix/copyright",
        "share/doc/kubrix/changelog.gz",
    };
    for (const QString& file : expected)
        EXPECT_TRUE(QFileInfo(installed(file)).isFile()) << file.toStdString();
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 }) {
        const QString icon = QStringLiteral("share/icons/hicolor/%1x%1/apps/kubrix.png").arg(size);
        // A missing icon loads as a null image of size zero, so it fails here as surely as one of
        // the wrong size.
        EXPECT_EQ(QImage(installed(icon)).size(), QSize(size, size)) << icon.toStdString();
    }

    // Nothing beside Debian's places: no bin/, no build files, no sources.
    const QRegularExpression allowed(QStringLiteral(
        "^usr/(games/kubrix(-levels)?|share/(games/kubrix|applications|metainfo|icons/hicolor|man/man6|doc/kubrix)/.+)$"));
    // Paths are taken relative to the root, so "usr/share/man/man6/kubrix.6.gz" matches the
    // pattern while "usr/bin/kubrix" does not; games/ admits only the two programs, and hidden
    // files are listed too, so a stray dot file cannot slip past.
    QDirIterator files(unpacked, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = QDir(unpacked).relativeFilePath(files.next());
        EXPECT_TRUE(allowed.match(file).hasMatch()) << file.toStdString();
    }

    EXPECT_EQ(field("Package"), "kubrix");
    EXPECT_EQ(field("Version"), QStringLiteral(KUBRIX_VERSION));
    EXPECT_EQ(field("Section"), "games");
    // The stripped check needs the "file" tool and is left out without it; -b prints the
    // description without the file name.
    if (!tool("file").isEmpty()) {
        for (const char* program : { "games/kubrix", "games/kubrix-levels" }) {
            QString description;
            runTool(tool("file"), { "-b", installed(QLatin1String(program)) }, &description);
            EXPECT_TRUE(description.contains(QStringLiteral(", stripped"))) << program << ": " << description.toStdString();
        }
    }
}

TEST_F(PackageTest, DependsOnTheRuntimeLibrariesAlone)
{
    // Alternatives are split like separate entries, e.g. "libc6 (>= 2.34), liba | libb" gives
    // "libc6 (>= 2.34)", "liba" and "libb"; the lambda below keeps each one's first word, dropping
    // version constraints.
    const QStringList depends = field("Depends").split(QRegularExpression(QStringLiteral("\\s*[,|]\\s*")));
    const QStringList names = [&] {
        QStringList names;
        for (const QString& dependency : depends)
            names << dependency.section(QLatin1Char(' '), 0, 0);
        return names;
    }();
    for (const char* library : { "libsdl2-2.0-0", "libqt6core6", "libqt6gui6", "libmikmod3", "libc6" })
        EXPECT_TRUE(names.contains(QLatin1String(library))) << library << " in " << names.join(", ").toStdString();
    // A development package, by its "-dev" ending, or a name beginning with one of these build
    // tools counts as build-only.
    const QRegularExpression buildOnly(QStringLiteral("-dev$|^(xvfb|xdotool|cmake|ninja-build|g\\+\\+.*|gcc.*|clang.*)$"));
    for (const QString& name : names)
        EXPECT_FALSE(buildOnly.match(name).hasMatch()) << name.toStdString();
}

// The entry's command starts the game, and its "Level Editor" action the
// editor, on the installed data.
TEST_F(PackageTest, TheMenuEntrysCommandsStartTheGameAndTheEditorOnTheInstalledData)
{
    // A copy of the data in the system folder could be found by the unpacked programs and hide a
    // file the package lacks, so the test skips instead.
    if (QFile::exists(QStringLiteral(KUBRIX_INSTALLED_DATA_DIR "/demos/Level_01.demo")))
        GTEST_SKIP() << "the game is installed in " KUBRIX_INSTALLED_DATA_DIR
                        ", which would hide data missing from the unpacked package";
    const QString entryPath = installed("share/applications/" + appId + ".desktop");
    QFile entryFile(entryPath);
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    // QSettings takes the ";" that ends the list for a comment: the line as written.
    EXPECT_TRUE(entryFile.readAll().split('\n').contains("Actions=edit;"));
    // In INI form a group such as [Desktop Action edit] is read through keys like "Desktop Action
    // edit/Name".
    QSettings entry(entryPath, QSettings::IniFormat);
    EXPECT_EQ(entry.value(QStringLiteral("Desktop Action edit/Name")).toString(), "Level Editor");
    const std::pair<const char*, const char*> starts[] = {
        { "Desktop Entry/Exec", "TitleScreen" },
        { "Desktop Action edit/Exec", "EditorScreen" },
    };
    for (const auto& [key, screen] : starts) {
        SCOPED_TRACE(key);
        // The Exec line is split on spaces: the first word is the program, looked up only in the
        // unpacked games folder so a copy elsewhere on the path is never run, and the rest are its
        // arguments.
        const QStringList command = entry.value(QLatin1String(key)).toString().split(QLatin1Char(' '));
        const QString program = QStandardPaths::findExecutable(command.first(), { installed(QStringLiteral("games")) });
        ASSERT_FALSE(program.isEmpty()) << "the menu entry runs " << command.join(QLatin1Char(' ')).toStdString();

        const QString stateFile = path(QStringLiteral("state.json"));
        QString printed;
        // The entry's own arguments come first, then options for a headless, fast run of 20 frames
        // that writes its state; the screen field of that state tells which screen the command
        // opened.
        ASSERT_EQ(runTool(program,
                          command.mid(1) + QStringList { "--headless", "--fast", "--frames", "20", "--state-out", stateFile },
                          &printed),
                  0)
            << printed.toStdString();
        EXPECT_EQ(readState(stateFile)["screen"].toString(), screen);
    }
}

TEST_F(PackageTest, KubrixLevelsChecksTheBuiltInSet)
{
    QString printed;
    ASSERT_EQ(runTool(installed(QStringLiteral("games/kubrix-levels")), { "check", "builtin" }, &printed), 0)
        << printed.toStdString();
    EXPECT_TRUE(printed.startsWith(QStringLiteral("builtin: 50 levels"))) << printed.toStdString();
}

TEST_F(PackageTest, BothProgramsShowThePackagesVersion)
{
    const QString version = field("Version");
    ASSERT_FALSE(version.isEmpty());
    for (const char* program : { "kubrix", "kubrix-levels" }) {
        SCOPED_TRACE(program);
        QString printed;
        ASSERT_EQ(runTool(installed(QStringLiteral("games/") + QLatin1String(program)), { "--version" }, &printed), 0)
            << printed.toStdString();
        // The whole output, trimmed, must be the program's name, one space and the control file's
        // Version.
        EXPECT_EQ(printed.trimmed(), QLatin1String(program) + QLatin1Char(' ') + version);
    }
}

TEST_F(PackageTest, TheMenuEntryAndTheListingPassTheirValidators)
{
    // Set by each validator that ran; the test skips only when neither is present.
    bool validated = false;
    if (!tool("desktop-file-validate").isEmpty()) {
        QString printed;
        EXPECT_EQ(runTool(tool("desktop-file-validate"), { installed("share/applications/" + appId + ".desktop") }, &printed),
                  0)
            << printed.toStdString();
        // Exit code 0 is not enough: any hint or warning printed also fails.
        EXPECT_EQ(printed, QString()) << "hints and warnings";
        validated = true;
    }
    if (!tool("appstreamcli").isEmpty()) {
        // The whole tree: the listing, and the menu entry and icon it names.
        QString printed;
        EXPECT_EQ(runTool(tool("appstreamcli"), { "validate-tree", "--no-net", "--strict", unpacked }, &printed), 0)
            << printed.toStdString();
        validated = true;
    }
    if (!validated)
        GTEST_SKIP() << "desktop-file-validate and appstreamcli are missing (install them with scripts/install-deps)";
}

TEST_F(PackageTest, LintianFindsNoErrorsOrWarnings)
{
    if (tool("lintian").isEmpty())
        GTEST_SKIP() << "lintian is missing (install it with scripts/install-deps)";
    // --fail-on makes lintian exit non-zero on an error or a warning; the 240000 is the time
    // allowed for the run.
    QByteArray errors, output;
    // Lintian takes a minute and more on a busy machine.
    EXPECT_EQ(run(tool("lintian"), { "--fail-on", "error,warning", package }, &errors, &output, 240000), 0)
        << output.data() << errors.data();
}

// A manual page's source without its escapes ("\fB\-\-scale" reads
// "fB--scale"), and the part of it from the first line that starts with
// `from` to the next line that starts with `to`.
QString pageText(const QByteArray& source)
{
    // Every backslash goes, not only those of escapes, so a literal backslash in the page vanishes
    // too.
    return QString::fromUtf8(source).remove(QLatin1Char('\\'));
}
QString part(const QString& text, const QString& from, const QString& to)
{
    // Searching for a newline before `from` means it must begin a line other than the first; the
    // result starts at that newline and stops before the newline that begins `to`, or runs to the
    // end. The search for `to` starts past `from`, so with ".SH OPTIONS" and ".SH " the part ends
    // at the next section, not its own heading: "x\n.SH A\ny\n.SH B" gives "\n.SH A\ny". An absent
    // `from` gives an empty string.
    const qsizetype start = text.indexOf(QLatin1Char('\n') + from);
    if (start < 0)
        return QString();
    const qsizetype end = text.indexOf(QLatin1Char('\n') + to, start + 1 + from.size());
    return text.mid(start, end < 0 ? -1 : end - start);
}

// The options a help text names: "-h", "--scale", "--time-limit".
QStringList optionsIn(const QString& help)
{
    QStringList options;
    // One or two dashes, a lowercase letter, then lowercase letters and dashes; the look-behind
    // refuses a dash or word character before, so "time-limit" in prose yields nothing. Only
    // lowercase names are found, and duplicates are dropped.
    QRegularExpressionMatchIterator found
        = QRegularExpression(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*")).globalMatch(help);
    while (found.hasNext())
        options << found.next().captured();
    options.removeDuplicates();
    return options;
}

bool namesOption(const QString& text, const QString& option)
{
    // The option must stand alone: no word character or dash on either side, so "-h" is not found
    // inside "--help", nor "--scale" inside a longer "--scale-x".
    return text.contains(QRegularExpression(QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(option)
                                            + QStringLiteral("(?![\\w-])")));
}

// The events of --input as the help lists them ("  FRAME key down|up INDEX",
// "  FRAME pad attach|detach, FRAME pad down|up INDEX"), one by one: "key
// down", "key up", ..., "pad up".
QStringList inputEventsIn(const QString& help)
{
    // Each match is the run of lowercase words and bars after a "FRAME", ending at the first other
    // character such as a comma or the capital INDEX; its words expand into every combination of
    // their choices, so "key down|up" gives "key down" and "key up", and two words of two choices
    // each would give four phrases.
    QStringList events;
    QRegularExpressionMatchIterator lines
        = QRegularExpression(QStringLiteral("FRAME ((?:[a-z|]+ ?)+)")).globalMatch(help);
    while (lines.hasNext()) {
        // One empty phrase to start with, so the first word's choices become phrases without a
        // leading space.
        QStringList phrases { QString() };
        for (const QString& word : lines.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QStringList longer;
            for (const QString& phrase : phrases) {
                for (const QString& choice : word.split(QLatin1Char('|')))
                    longer << (phrase.isEmpty() ? choice : phrase + QLatin1Char(' ') + choice);
            }
            phrases = longer;
        }
        events << phrases;
    }
    return events;
}

TEST_F(PackageTest, TheManualPagesFormatCleanly)
{
    for (const char* page : { "share/man/man6/kubrix.6.gz", "share/man/man6/kubrix-levels.6.gz" }) {
        SCOPED_TRACE(page);
        if (tool("man").isEmpty())
            GTEST_SKIP() << "man is missing (install it with scripts/install-deps)";
        // As lintian formats it: any warning of groff's is a fault.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // A fixed locale, encoding and width make groff's output and warnings the same on every
        // machine; an empty MANROFFSEQ keeps man from running preprocessors the page asks for.
        environment.insert(QStringLiteral("MANROFFSEQ"), QString());
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        QByteArray errors;
        // --warnings passes groff's warnings to the error stream, which must stay empty even when
        // the exit code is 0; -l formats the given file rather than searching for a page by name.
        EXPECT_EQ(run(tool("man"), { "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", installed(QLatin1String(page)) },
                      &errors),
                  0);
        EXPECT_EQ(errors, QByteArray());
    }
}

TEST_F(PackageTest, TheGamesManualPageHasEveryOptionAndInputEventOfItsHelp)
{
    QByteArray source;
    ASSERT_EQ(run(QStringLiteral("gzip"), { "-dc", installed(QStringLiteral("share/man/man6/kubrix.6.gz")) }, nullptr, &source),
              0);
    const QString text = pageText(source);
    QString help;
    ASSERT_EQ(runTool(installed(QStringLiteral("games/kubrix")), { "--help" }, &help), 0) << help.toStdString();

    const QStringList options = optionsIn(help);
    // Requiring at least 12 options guards against optionsIn finding too few after a change of
    // help format, which would let the loop below check almost nothing.
    EXPECT_GE(options.size(), 12) << help.toStdString();
    const QString optionsPart = part(text, QStringLiteral(".SH OPTIONS"), QStringLiteral(".SH "));
    for (const QString& option : options)
        EXPECT_TRUE(namesOption(optionsPart, option)) << option.toStdString();

    const QStringList events = inputEventsIn(help);
    EXPECT_GE(events.size(), 12) << help.toStdString();
    // The --input entry runs from its heading to the next paragraph marker; with backslashes gone,
    // the escaped dashes of the source read as plain "--input" here.
    const QString inputPart = part(optionsPart, QStringLiteral(".BI --input"), QStringLiteral(".TP"));
    for (const QString& event : events)
        EXPECT_TRUE(inputPart.contains(QStringLiteral("FRAME \" ") + event)) << event.toStdString();
}

TEST_F(PackageTest, TheGamesManualPageHasTheReadmesKeysAndWaysToLeave)
{
    QByteArray source;
    ASSERT_EQ(run(QStringLiteral("gzip"), { "-dc", installed(QStringLiteral("share/man/man6/kubrix.6.gz")) }, nullptr, &source),
              0);
    const QString keysPart = part(pageText(source), QStringLiteral(".SH KEYS"), QStringLiteral(".SH "));
    QFile readmeFile(QStringLiteral(KUBRIX_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readmeFile.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(readmeFile.readAll());

    // The keyboard column of the README's table of game keys.
    QStringList keys;
    // The table runs from its heading row to the first blank line, since the end searched for is a
    // newline followed by another.
    const QString table = part(readme, QStringLiteral("| game key | keyboard"), QStringLiteral("\n"));
    QRegularExpressionMatchIterator rows
        = QRegularExpression(QStringLiteral("^\\|[^|]*\\|([^|]*)\\|"), QRegularExpression::MultilineOption).globalMatch(table);
    while (rows.hasNext())
        keys << rows.next().captured(1).split(QLatin1Char(','));
    keys = keys.mid(2); // the heading and the rule
    ASSERT_GE(keys.size(), 8) << table.toStdString();
    // And the window's keys and the ways to leave that it names.
    keys << QStringLiteral("F11") << QStringLiteral("Alt+Enter") << QStringLiteral("Ctrl+Q") << QStringLiteral("SIGTERM")
         << QStringLiteral("SIGINT");
    // Each key must appear exactly in the README and, in any case, in the page's keys section;
    // this covers the window keys and signals added above as well.
    for (QString key : keys) {
        key = key.trimmed();
        EXPECT_TRUE(readme.contains(key)) << key.toStdString();
        EXPECT_TRUE(keysPart.contains(key, Qt::CaseInsensitive)) << key.toStdString();
    }
    // What leaving keeps.
    for (const char* statement : { "the settings are written", "kept as a saved game",
                                   "unless progress saving is off" }) {
        EXPECT_TRUE(readme.contains(QLatin1String(statement))) << statement;
        // simplified joins lines and collapses runs of blanks, so a statement the page wraps over
        // two lines still matches.
        EXPECT_TRUE(keysPart.simplified().contains(QLatin1String(statement))) << statement;
    }
}

TEST_F(PackageTest, KubrixLevelsManualPageHasEachCommandsOptionsInItsSynopsis)
{
    QByteArray source;
    ASSERT_EQ(run(QStringLiteral("gzip"), { "-dc", installed(QStringLiteral("share/man/man6/kubrix-levels.6.gz")) }, nullptr,
                  &source),
              0);
    const QString synopsis = part(pageText(source), QStringLiteral(".SH SYNOPSIS"), QStringLiteral(".SH "));
    // The empty command stands for the program's own --help, whose options are sought in the whole
    // synopsis; each other command's options must appear in its own synopsis lines, from its ".B"
    // line to the next ".br".
    for (const QString command : { "", "check", "replay", "dump", "solve", "stats", "hint" }) {
        SCOPED_TRACE(command.toStdString());
        QString help;
        const QStringList arguments = command.isEmpty() ? QStringList { "--help" } : QStringList { command, "--help" };
        ASSERT_EQ(runTool(installed(QStringLiteral("games/kubrix-levels")), arguments, &help), 0) << help.toStdString();
        const QString lines
            = command.isEmpty() ? synopsis : part(synopsis, QStringLiteral(".B kubrix-levels ") + command, QStringLiteral(".br"));
        // Catches a command with no synopsis lines whose help lists no options, which the loop
        // alone would let pass.
        ASSERT_FALSE(lines.isEmpty());
        for (const QString& option : optionsIn(help))
            EXPECT_TRUE(namesOption(lines, option)) << option.toStdString();
    }
}

} // namespace
