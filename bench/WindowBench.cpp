// A call of GetPga_Giften from entry until the gifts window has been shown and closed again
// by its close box, offscreen, for a taxpayer with 20 and with 2 000 gift lines, beside creating,
// showing and closing a bare QMainWindow with as many controls, in the same run. Reports the
// call's time, the bare window's ("bare_us") and their ratio.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_window

#include "data/SchemaHelper.h"
#include "platform/db/AliasFile.h"
#include "host/GiftenExport.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLibrary>
#include <QLineEdit>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Closes each window as soon as it is shown, as its close box does.
class CloseOnShow : public QObject
{
public:
    int controlsSeen = 0;
    QSize sizeSeen;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Show || !w || !w->isWindow())
            return false;
        if (w->objectName() == QLatin1String("Frm_Hoofd")) {
            controlsSeen = static_cast<int>(w->findChildren<QWidget *>().size());
            sizeSeen = w->size();
        }
        if (w->objectName() == QLatin1String("Frm_Hoofd") || w->objectName() == "Bare")
            QTimer::singleShot(0, w, &QWidget::close);
        return false;
    }
};

struct Setup
{
    QTemporaryDir dir;
    QLibrary library{QStringLiteral(GIFTEN_LIBRARY)};
    decltype(&GetPga_Giften) entry = nullptr;
    CloseOnShow closer;

    Setup()
    {
        const QString file = QDir(dir.path()).filePath(QStringLiteral("zyl08.sqlite"));
        SchemaHelper::createDatabase(file);
        fill(file);
        qputenv("ZYL_ALIASES", QDir(dir.path()).filePath(QStringLiteral("aliases.ini")).toUtf8());
        AliasInfo alias;
        alias.name = QStringLiteral("ZYL08");
        alias.driver = QStringLiteral("sqlite");
        alias.path = dir.path();
        alias.database = QStringLiteral("zyl08.sqlite");
        AliasFile::write(alias);
        entry = reinterpret_cast<decltype(&GetPga_Giften)>(library.resolve("GetPga_Giften"));
        qApp->installEventFilter(&closer);
    }

    // Taxpayer 1 has 20 lines, taxpayer 2 has 2 000.
    static void fill(const QString &file)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("bench-window"));
            db.setDatabaseName(file);
            db.open();
            db.transaction();
            QSqlQuery q(db);
            for (int id : {1, 2}) {
                q.exec(QStringLiteral("INSERT INTO Belplichtige (ID, CORRESP_NAAM, "
                                      "FISCAAL_PARTNER) VALUES (%1, 'Bench', 'J')").arg(id));
                q.exec(QStringLiteral("INSERT INTO Tot_Pga (ID, DR_GIFTEN) VALUES (%1, 100)")
                           .arg(id));
            }
            q.prepare(QStringLiteral("INSERT INTO Pga_Giften (ID, CAT, OMSCHRIJVING, BEDRAG, "
                                     "AANGEVER) VALUES (?, ?, 'Gift', ?, '1')"));
            for (int n = 0; n < 2020; ++n) {
                q.addBindValue(n < 20 ? 1 : 2);
                q.addBindValue(n % 2 ? QStringLiteral("1") : QStringLiteral("2"));
                q.addBindValue(10.0 + n);
                q.exec();
            }
            db.commit();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-window"));
    }
};

Setup *setup = nullptr;

double bareWindowMicroseconds(int controls, QSize size)
{
    const auto start = Clock::now();
    {
        QMainWindow window;
        window.setObjectName(QStringLiteral("Bare"));
        auto *central = new QWidget(&window);
        for (int i = 0; i < controls; ++i)
            (new QLineEdit(central))->setGeometry(0, i % 400, 100, 21);
        window.setCentralWidget(central);
        window.resize(size);
        QEventLoop loop;
        window.show();
        while (window.isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_GiftsWindowCall(benchmark::State &state)
{
    const std::int32_t taxpayer = state.range(0) == 20 ? 1 : 2;
    const std::int32_t rect[4] = {0, 0, 0, 0};
    double callUs = 0;
    double bareUs = 0;
    for (auto _ : state) {
        std::int32_t result = 0;
        const auto start = Clock::now();
        setup->entry(1, taxpayer, 0, rect, &result);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        state.SetIterationTime(us / 1e6);
        callUs += us;
        bareUs += bareWindowMicroseconds(setup->closer.controlsSeen, setup->closer.sizeSeen);
    }
    state.counters["bare_us"] = bareUs / static_cast<double>(state.iterations());
    state.counters["ratio"] = callUs / bareUs;
    state.counters["controls"] = setup->closer.controlsSeen;
}

BENCHMARK(BM_GiftsWindowCall)->Arg(20)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Setup s;
    setup = &s;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
