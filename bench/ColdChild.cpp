// One sample of bench_cold, in a process of its own: "call" loads the library, makes its
// first call (the gifts window shown and closed by its close box) and exits; "peer" shows and
// closes the peer window once and exits. Prints the milliseconds from the start of main to
// the end of that work.
//
//     bench_cold_child call|peer <database file> <taxpayer> <library>

#include "CloseOnShow.h"
#include "PeerWindow.h"

#include <QApplication>
#include <QLibrary>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Entry = void (*)(std::int32_t, std::int32_t, std::int32_t, const std::int32_t *,
                       std::int32_t *);

// The gifts window's size, which the peer takes.
constexpr QSize windowSize(632, 418);

bool call(const char *library, int taxpayer)
{
    QLibrary giften(QString::fromLocal8Bit(library));
    auto entry = reinterpret_cast<Entry>(giften.resolve("GetPga_Giften"));
    if (!entry)
        return false;
    const std::int32_t rect[4] = {0, 0, 0, 0};
    std::int32_t result = 0;
    entry(1, taxpayer, 0, rect, &result);
    return true;
}

bool peer(const char *file, int taxpayer)
{
    PeerWindow window(QString::fromLocal8Bit(file), taxpayer, windowSize);
    CloseOnShow::showUntilClosed(window);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const auto start = std::chrono::steady_clock::now();
    if (argc != 5)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CloseOnShow closer;
    app.installEventFilter(&closer);
    const int taxpayer = std::atoi(argv[3]);
    const bool done = std::strcmp(argv[1], "call") == 0 ? call(argv[4], taxpayer)
                                                        : peer(argv[2], taxpayer);
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", ms.count());
    return done ? 0 : 1;
}
