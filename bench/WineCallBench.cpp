// The first call a person waits for on Windows, under wine: every sample starts the Pascal host
// (bench/windows/FirstCallHost.pas) in a new process, which loads Giften.dll, makes the first
// call and the second (the gifts window shown, painted and closed by its close box each
// time) and exits, beside the same host loading GiftenPeer.dll, the peer window (PeerWindow)
// built with the same toolchain, alternating in the same run, for a taxpayer with 20 and with
// 2 000 gift lines. Reports, in milliseconds: "first_ms", loading the DLL and the first call
// (the DLL's own loading alone in "load_ms"), "second_ms", the same for the peer
// ("peer_first_ms", ...) and the ratios of the first and the second call to the peer's.
//
// Needs the Windows build with the peer (make windows-bench), wine, Xvfb and openbox.
// Run by hand: build/bench/bench_wine_call --benchmark_repetitions=3

#include "VirtualDisplay.h"
#include "WindowDatabase.h"
#include "WinePrefix.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

WinePrefix *prefix = nullptr;

// Where the Windows build makes the peer's DLL.
QString peerDll()
{
    return QDir(WinePrefix::windowsBin()).filePath(QStringLiteral("../bench/windows/GiftenPeer.dll"));
}

struct Times
{
    double loadMs = 0;
    double firstMs = 0;
    double secondMs = 0;
    QString client; // the window's client size at its first paint
};

// The database where the module's alias names it, with the module's alias file; the empty
// text, or what went wrong.
QString placeDatabase(const WinePrefix &wine)
{
    const QString dir = QDir(wine.driveC()).filePath(QStringLiteral("Zyl/Z2008/DataBase"));
    const QString aliases = QDir(wine.localAppData()).filePath(QStringLiteral("Zyl/aliases.ini"));
    if (!QDir().mkpath(dir) || !QDir().mkpath(QFileInfo(aliases).path()))
        return QStringLiteral("could not make the database's folders");
    WindowDatabase::create(dir);
    QFile ini(aliases);
    if (!ini.open(QIODevice::WriteOnly))
        return QStringLiteral("could not write %1").arg(aliases);
    ini.write("[ZYL08]\r\ndriver=sqlite\r\npath=C:/Zyl/Z2008/DataBase\r\n"
              "database=zyl08.sqlite\r\n");
    return {};
}

// The gifts window's outer size, for the client size of the peer's (632 by 418) inside the
// frame wine and openbox give: without it the window takes the screen.
QString storeWindowSize(WinePrefix &wine)
{
    const QString reg = QDir(wine.driveC()).filePath(QStringLiteral("window.reg"));
    QFile file(reg);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("could not write %1").arg(reg);
    file.write("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zyl\\Z2008\\WindowInfo]\r\n"
               "\"Width\"=dword:00000280\r\n\"Height\"=dword:000001bd\r\n");
    file.close();
    return wine.importRegistry(QStringLiteral("C:\\window.reg"))
               ? QString()
               : QStringLiteral("could not import the window's size");
}

// Runs the host once and adds its times; the empty text, or what went wrong.
QString runHost(const char *mode, int taxpayer, Times &times)
{
    QProcess host;
    host.setProcessChannelMode(QProcess::MergedChannels);
    prefix->start(host, QStringLiteral("FirstCallHost.exe"),
                  {QLatin1String(mode), QString::number(taxpayer),
                   QStringLiteral("C:\\Zyl\\Z2008\\DataBase\\zyl08.sqlite")});
    const bool finished = host.waitForFinished(120000);
    if (!finished) {
        host.kill();
        host.waitForFinished(10000);
    }
    const QString output = QString::fromLocal8Bit(host.readAll());
    static const QRegularExpression line(
        QStringLiteral("load=([0-9.]+) first=([0-9.]+) second=([0-9.]+) client=(\\d+x\\d+)"));
    const QRegularExpressionMatch m = line.match(output);
    if (!finished || host.exitCode() != 0 || !m.hasMatch())
        return QStringLiteral("%1 host %2 (exit %3): %4")
            .arg(QLatin1String(mode),
                 finished ? QStringLiteral("failed") : QStringLiteral("took too long"))
            .arg(host.exitCode())
            .arg(output.right(500));
    times.loadMs += m.captured(1).toDouble();
    times.firstMs += m.captured(1).toDouble() + m.captured(2).toDouble();
    times.secondMs += m.captured(3).toDouble();
    times.client = m.captured(4);
    return {};
}

void BM_WineFirstCall(benchmark::State &state)
{
    const int taxpayer = WindowDatabase::taxpayerWith(static_cast<int>(state.range(0)));
    Times call;
    Times peer;
    for (auto _ : state) {
        const double before = call.firstMs;
        QString error = runHost("module", taxpayer, call);
        if (error.isEmpty())
            error = runHost("peer", taxpayer, peer);
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        if (call.client != peer.client) {
            state.SkipWithError(qPrintable(QStringLiteral("the windows' sizes differ: %1, peer %2")
                                               .arg(call.client, peer.client)));
            return;
        }
        state.SetIterationTime((call.firstMs - before) / 1e3);
    }
    const auto perSample = [&](double ms) { return ms / static_cast<double>(state.iterations()); };
    state.counters["load_ms"] = perSample(call.loadMs);
    state.counters["first_ms"] = perSample(call.firstMs);
    state.counters["second_ms"] = perSample(call.secondMs);
    state.counters["peer_load_ms"] = perSample(peer.loadMs);
    state.counters["peer_first_ms"] = perSample(peer.firstMs);
    state.counters["peer_second_ms"] = perSample(peer.secondMs);
    state.counters["first_ratio"] = call.firstMs / peer.firstMs;
    state.counters["second_ratio"] = call.secondMs / peer.secondMs;
}

BENCHMARK(BM_WineFirstCall)
    ->Arg(20)
    ->Arg(2000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The prefix with the host, both DLLs and the database; the empty text, or what went wrong.
QString prepare(WinePrefix &wine)
{
    if (const QString error = wine.boot(); !error.isEmpty())
        return error;
    const QString source = QStringLiteral(GIFTEN_SOURCE_DIR "/bench/windows/FirstCallHost.pas");
    if (const QString error = wine.compilePascal(source); !error.isEmpty())
        return error;
    const QString target = QDir(wine.hostFolder()).filePath(QStringLiteral("GiftenPeer.dll"));
    if (!QFile::copy(peerDll(), target))
        return QStringLiteral("could not copy %1").arg(peerDll());
    if (const QString error = storeWindowSize(wine); !error.isEmpty())
        return error;
    return placeDatabase(wine);
}

int stop(const QString &why)
{
    std::fprintf(stderr, "bench_wine_call: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (const QString missing = WinePrefix::missing(); !missing.isEmpty())
        return stop(missing);
    if (!QFile::exists(peerDll()))
        return stop(QStringLiteral("no %1 (make windows-bench)").arg(peerDll()));
    VirtualDisplay display;
    if (const QString error = display.start(); !error.isEmpty())
        return stop(error);
    WinePrefix wine(display.name());
    if (const QString error = prepare(wine); !error.isEmpty())
        return stop(error);
    prefix = &wine;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
