// How long a large level set takes to load level by level and to check with
// kubrix-levels: both must grow with the set, not with its square.

#include "engine/Board.h"
#include "levels/LevelFile.h"
#include "levels/LevelSetCheck.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// A set of `count` levels of 8x7 cells, numbered in order.
QString writeLevelSet(const QString& path, int count)
{
    QByteArray text = QByteArray::number(count) + "\r\n";
    for (int n = 1; n <= count; ++n) {
        text += QByteArray::number(n) + "-08-07-020\r\n";
        text += "...WW...\r\n..W..W..\r\n.W.BY.W.\r\nW..YB..W\r\n.W.GP.W.\r\n..WPGW..\r\n...WW...\r\n\r\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::abort();
    return path;
}

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
}

void loadEveryLevel(benchmark::State& state)
{
    QTemporaryDir folder;
    const int count = int(state.range(0));
    const QString path = writeLevelSet(folder.filePath(QStringLiteral("large.levels")), count);
    for (auto _ : state) {
        Board board;
        for (int n = 1; n <= count; ++n) {
            if (!loadLevelFile(board, path, n))
                std::abort();
        }
    }
    state.SetComplexityN(count);
}
BENCHMARK(loadEveryLevel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// What `kubrix-levels check` does with a set file.
void checkLevelSetFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const int count = int(state.range(0));
    const QString path = writeLevelSet(folder.filePath(QStringLiteral("large.levels")), count);
    const QStringList lines = linesOf(path);
    for (auto _ : state) {
        const CheckReport report = checkLevelSet(lines, true, [&](Board& board, int number) {
            return loadLevelFile(board, path, number);
        });
        if (report.failed())
            std::abort();
    }
    state.SetComplexityN(count);
}
BENCHMARK(checkLevelSetFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
