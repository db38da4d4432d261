#include "CaseName.h"
#include "FileDamage.h"
#include "LibraryHost.h"
#include "TempDatabase.h"
#include "TotalsInvariant.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>
#include <gtest/gtest.h>

#include <iostream>

namespace {

const QString openFailed = QStringLiteral("Fout bij openen tabellen \n\r");
const QString malformed = QStringLiteral(
    "Database van alias ZYL08 niet te openen\ndatabase disk image is malformed");
constexpr int lineCount = 1004;

double amountOfLine(int line)
{
    return 10.25 + line;
}

// A taxpayer with more lines than one page of the lines' index holds, and totals that leave
// them out, so that every call that opens the tables writes back.
int taxpayerWithManyLines(TempDatabase &db)
{
    const int id = db.addTaxpayer(QStringLiteral("Jansen"), QString(), QStringLiteral("N"));
    db.exec(QStringLiteral("BEGIN"));
    for (int line = 0; line < lineCount; ++line)
        db.addGift(id, line % 3 ? "1" : "2", amountOfLine(line),
                   QStringLiteral("gift %1").arg(line));
    db.exec(QStringLiteral("COMMIT"));
    db.addTotals(id);
    return id;
}

// One call of the built library, its window closed with F12 once it shows (after `work`, if
// given); returns the texts of the boxes it showed, each answered with its first button.
QStringList boxesOfCall(int id, const std::function<void(QWidget &)> &work = {})
{
    QWidget host;
    host.show();
    const std::int32_t rect[4] = {0, 0, 0, 0};
    EXPECT_EQ(LibraryHost::instance().call(1, id, host.winId(), rect, work), 1);
    return LibraryHost::instance().messages();
}

// A stored amount changed into another sound value: nothing SQLite can find.
void changeAnAmount(TempDatabase &, QByteArray &bytes)
{
    char stored[8];
    qToBigEndian(amountOfLine(500), stored);
    const qsizetype at = bytes.indexOf(QByteArray(stored, 8));
    ASSERT_GE(at, 0);
    qToBigEndian(amountOfLine(500) + 1000, bytes.data() + at);
}

struct DamageCase
{
    const char *name;
    Journal journal;
    std::function<void(TempDatabase &, QByteArray &)> damage;
    QString check; // quick_check's finding; empty where it finds nothing
};

class DamagedCopy : public testing::TestWithParam<DamageCase>
{
};

// Refused, with the one box of a file that cannot be opened and the file as it was; or, where
// the damage cannot be seen, its totals written back as the sums of the lines it holds.
TEST_P(DamagedCopy, IsRefusedAndLeftAsItWasOrItsTotalsAreItsLinesSums)
{
    ASSERT_TRUE(LibraryHost::instance().isLoaded());
    TempDatabase &db = LibraryHost::instance().database();
    const int id = taxpayerWithManyLines(db);
    FileDamage{GetParam().name, GetParam().damage, {}}.applyTo(db, GetParam().journal);
    const QByteArray before = storedBytesOf(db.file());

    const QStringList boxes = boxesOfCall(id);

    if (GetParam().check.isEmpty()) {
        EXPECT_EQ(boxes, QStringList());
        EXPECT_FALSE(storedBytesOf(db.file()) == before) << "nothing was written";
        if (!db.raw().isOpen()) {
            ASSERT_TRUE(db.raw().open());
        }
        EXPECT_TRUE(totalsMatchLines(db, id));
    } else {
        EXPECT_EQ(boxes, QStringList{openFailed + malformed + ": *** in database main *** "
                                     + GetParam().check});
        EXPECT_TRUE(storedBytesOf(db.file()) == before) << "the file was written";
    }
}

const DamageCase damageCases[] = {
    {"WalIndexLeafHalved", Journal::Wal, LinePageDamage::halveIndexLeaf,
     "Fragmentation of 1575 bytes reported as 0 on page 17"},
    {"WalTablePage", Journal::Wal, LinePageDamage::noiseOverTablePage,
     "Page 4: btreeInitPage() returns error code 11"},
    {"WalFreelistInHeader", Journal::Wal, LinePageDamage::freelistOnIndexLeaf,
     "Main freelist: freelist leaf count too big on page 17"},
    {"RollbackIndexLeafHalved", Journal::Rollback, LinePageDamage::halveIndexLeaf,
     "Fragmentation of 1575 bytes reported as 0 on page 17"},
    {"WalAmountChanged", Journal::Wal, changeAnAmount, QString()},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedCopy, testing::ValuesIn(damageCases), caseName<DamageCase>);

// Noise over the first page of the gift table while the module's connection is open, and a
// change of the other taxpayer's row, after which the module reads its pages afresh.
void damageUnderTheOpenConnection(TempDatabase &db, int other)
{
    db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    QByteArray bytes = bytesOf(db.file());
    LinePageDamage::noiseOverTablePage(db, bytes);
    writeBytes(db.file(), bytes);
    db.exec(QStringLiteral("UPDATE Belplichtige SET P_NAAM = 'Visser' WHERE ID = ?"), {other});
}

// The module keeps its connection between calls: a page damaged meanwhile is found by the
// read that meets it, and from then on the file is refused, also for a taxpayer whose lines
// are intact.
TEST(DamagedCopyLater, TheReadThatMeetsItAndEveryLaterCallWriteNothing)
{
    ASSERT_TRUE(LibraryHost::instance().isLoaded());
    TempDatabase &db = LibraryHost::instance().database();
    const int damaged = taxpayerWithManyLines(db);
    const int intact = db.addTaxpayer(QStringLiteral("Pietersen"), QString(), QStringLiteral("N"));
    db.addGift(intact, "1", 20.5);
    db.addTotals(intact);
    ASSERT_EQ(boxesOfCall(damaged), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, damaged));

    damageUnderTheOpenConnection(db, intact);
    const QByteArray before = storedBytesOf(db.file());

    EXPECT_EQ(boxesOfCall(damaged), QStringList{openFailed + malformed});
    EXPECT_TRUE(storedBytesOf(db.file()) == before) << "the file was written";
    EXPECT_EQ(boxesOfCall(intact),
              QStringList{openFailed + malformed
                          + ": *** in database main *** Page 4: btreeInitPage() returns error "
                            "code 11"});
    EXPECT_TRUE(storedBytesOf(db.file()) == before) << "the file was written";
}

// Damaged while the window is open: the close meets the damage and writes nothing; the way
// out closes the window.
TEST(DamagedCopyLater, MetByTheCloseWritesNothing)
{
    ASSERT_TRUE(LibraryHost::instance().isLoaded());
    TempDatabase &db = LibraryHost::instance().database();
    const int id = taxpayerWithManyLines(db);
    const int other = db.addTaxpayer(QStringLiteral("Pietersen"), QString(), QStringLiteral("N"));
    QByteArray before;

    const QStringList boxes = boxesOfCall(id, [&](QWidget &) {
        damageUnderTheOpenConnection(db, other);
        before = storedBytesOf(db.file());
    });

    // Committing the grid meets the damage first, which ends the close.
    EXPECT_EQ(boxes, (QStringList{"Fout: \n" + malformed,
                                  "Opslaan is mislukt. Venster sluiten zonder op te slaan?"}));
    EXPECT_TRUE(storedBytesOf(db.file()) == before) << "the file was written";
}

QString quickCheckOf(const QByteArray &bytes, const QString &dir)
{
    const QString file = QDir(dir).filePath(QStringLiteral("check.sqlite"));
    writeBytes(file, bytes);
    QString result;
    {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "check");
        check.setDatabaseName(file);
        check.open();
        QSqlQuery q(check);
        result = q.exec(QStringLiteral("PRAGMA quick_check(1)")) && q.next() ? q.value(0).toString()
                                                                             : q.lastError().text();
        q.finish();
        check.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    QFile::remove(file);
    return result;
}

// The host program's one call for the taxpayer, in a process of its own: each copy is opened,
// and so checked, anew.
void runHost(const TempDatabase &db, int id)
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZYL_HKCU"), QDir(db.dir()).filePath(QStringLiteral("HKCU.reg")));
    host.setProcessEnvironment(env);
    // Its picture in the test's folder, not in the user's own cache.
    host.start(QStringLiteral(GIFTEN_HOST),
               {QStringLiteral("--taxpayer"), QString::number(id), QStringLiteral("--screenshot"),
                QDir(db.dir()).filePath(QStringLiteral("window.png"))});
    ASSERT_TRUE(host.waitForFinished(60000)) << host.errorString().toStdString();
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardOutput().toStdString();
}

// The same copies on every run, unless GIFTEN_DAMAGE_SEED gives others.
unsigned sweepSeed()
{
    bool given = false;
    const unsigned seed = qEnvironmentVariable("GIFTEN_DAMAGE_SEED").toUInt(&given);
    return given ? seed : 3u;
}

// Copies of a WAL-mode file with two bits flipped in the pages of the lines, where a flip can
// cut a read short without SQLite noticing.
TEST(DamagedCopySweep, NoCopyThatFailsTheCheckIsWrittenAndEveryWrittenOneAddsUp)
{
    const unsigned seed = sweepSeed();
    std::cout << "seed " << seed << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    TempDatabase db;
    const int id = taxpayerWithManyLines(db);
    const qsizetype linePages = linePagesStart(db);
    const QByteArray sound = FileDamage{"None", [](TempDatabase &, QByteArray &) {}, {}}
                                 .applyTo(db, Journal::Wal);
    for (int copy = 0; copy < 8; ++copy) {
        QByteArray bytes = sound;
        flipRandomBits(bytes, linePages, 2, random);
        const QString check = quickCheckOf(bytes, db.dir()).replace(QLatin1Char('\n'), ' ');
        SCOPED_TRACE(testing::Message() << "copy " << copy << ", seed " << seed
                                        << ", quick_check: " << check.toStdString());
        writeBytes(db.file(), bytes);
        runHost(db, id);
        const bool written = storedBytesOf(db.file()) != bytes;
        if (check != QLatin1String("ok")) {
            EXPECT_FALSE(written) << "a copy that fails the check was written";
        }
        if (written) {
            ASSERT_TRUE(db.raw().open());
            EXPECT_TRUE(totalsMatchLines(db, id));
            db.raw().close();
        }
    }
}

} // namespace
