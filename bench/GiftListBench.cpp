// The printed gift list saved as a PDF beside the CSV export of the same lines, at 1 000,
// 10 000 and 100 000 lines: the time of each ("pdf_ms", "csv_ms"), the PDF's time per line
// ("pdf_us_per_line", flat when the layout is linear) and the most memory the PDF took above
// what the process held ("pdf_peak_mb").
//
// Run by hand from the build folder:
//     QT_QPA_PLATFORM=offscreen ./bench/bench_giftlist
#include "ElapsedSeconds.h"
#include "PeakMemory.h"
#include "report/GiftListCsv.h"
#include "report/GiftListDocument.h"

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *dir = nullptr;

GiftList listOf(int lines)
{
    GiftList list;
    list.taxpayerName = QStringLiteral("Jansen");
    list.threshold = Money::fromWhole(100);
    list.printed = QDate(2009, 3, 14);
    for (int i = 1; i <= lines; ++i)
        list.lines.append({i % 3 ? QStringLiteral("1") : QStringLiteral("2"),
                           QStringLiteral("Gift nummer %1 aan een goed doel").arg(i),
                           Money::fromWhole(i % 500)});
    return list;
}

void BM_PdfBesideCsv(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    const GiftList list = listOf(lines);
    const QString pdf = dir->filePath(QStringLiteral("giften.pdf"));
    const QString csv = dir->filePath(QStringLiteral("giften.csv"));
    double pdfSeconds = 0;
    double csvSeconds = 0;
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, PeakMemory::of([&] {
                            pdfSeconds += elapsedSeconds(
                                [&] { GiftListDocument(list).savePdf(pdf); });
                        }));
        csvSeconds += elapsedSeconds([&] { GiftListCsv::save(list, csv); });
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pdf_ms"] = pdfSeconds / n * 1e3;
    state.counters["csv_ms"] = csvSeconds / n * 1e3;
    state.counters["pdf_us_per_line"] = pdfSeconds / n / lines * 1e6;
    state.counters["pdf_peak_mb"] = peak / 1e6;
}

BENCHMARK(BM_PdfBesideCsv)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temp;
    dir = &temp;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
