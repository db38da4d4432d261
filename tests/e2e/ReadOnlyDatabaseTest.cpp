#include "CaseName.h"
#include "FileDamage.h"
#include "LibraryHost.h"
#include "SmallFilesystem.h"
#include "TempDatabase.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStorageInfo>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString readOnly = QStringLiteral(
    "De database is alleen te lezen: wijzigingen worden niet opgeslagen.");

void setWritable(const QString &path, bool writable)
{
    const QFileDevice::Permissions write = QFileDevice::WriteOwner | QFileDevice::WriteUser
                                           | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QFile::setPermissions(path, writable ? QFile::permissions(path) | write
                                         : QFile::permissions(path) & ~write);
}

// Where the database the call opens lies, made read-only; empty when the kind cannot be made
// here (the reason in skipped).
struct ReadOnlyPlace
{
    QString file;
    QString skipped;
    std::unique_ptr<SmallFilesystem> disk;
    std::function<void()> undo = [] {};
};

struct ReadOnlyCase
{
    const char *name;
    std::function<void(TempDatabase &, ReadOnlyPlace &)> prepare;
};

// The file alone, every change in it, copied onto a disk of its own that is then remounted
// read-only; the alias names the copy.
void onReadOnlyDisk(TempDatabase &db, ReadOnlyPlace &place)
{
    place.disk = std::make_unique<SmallFilesystem>("4m");
    if (!place.disk->mounted()) {
        place.skipped = place.disk->reason();
        return;
    }
    db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    place.file = place.disk->filePath(QStringLiteral("zyl08.sqlite"));
    writeBytes(place.file, bytesOf(db.file()));
    AliasInfo alias = db.alias();
    alias.path = QFileInfo(place.file).absolutePath();
    AliasFile::write(alias);
    place.disk->put(SmallFilesystem::State::ReadOnly);
    if (!QStorageInfo(alias.path).isReadOnly())
        place.skipped = QStringLiteral("the small disk could not be remounted read-only");
}

const ReadOnlyCase readOnlyCases[] = {
    {"FileMode0444",
     [](TempDatabase &db, ReadOnlyPlace &place) {
         place.file = db.file();
         QFile::setPermissions(db.file(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         place.undo = [&db] { setWritable(db.file(), true); };
     }},
    {"ReadOnlyFolder",
     [](TempDatabase &db, ReadOnlyPlace &place) {
         place.file = db.file();
         setWritable(db.dir(), false);
         place.undo = [&db] { setWritable(db.dir(), true); };
     }},
    {"ReadOnlyDisk", onReadOnlyDisk},
};

// Every cell the view shows, row by row.
QStringList cells(const QTableView &view)
{
    QStringList shown;
    const QAbstractItemModel &model = *view.model();
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            shown.append(model.index(row, column).data().toString());
    return shown;
}

// What the grid and the share show, before and after a user's typing.
struct Shown
{
    QStringList grid;
    QString share;
    bool operator==(const Shown &) const = default;
};

QStringList gridShownIn(QWidget &window)
{
    return cells(*window.findChild<QTableView *>(QStringLiteral("DBGrid_Giften")));
}

// The share page is built when first shown.
QString shareShownIn(QWidget &window)
{
    const auto *share = window.findChild<QLineEdit *>(QStringLiteral("DBEdit4"));
    return share ? share->text() : QStringLiteral("(not built)");
}

void PrintTo(const Shown &shown, std::ostream *out)
{
    *out << shown.grid.join('|').toStdString() << " / share " << shown.share.toStdString();
}

class ReadOnlyDatabase : public testing::TestWithParam<ReadOnlyCase>
{
};

// Said once when the window opens; the grid and the share take no typing, and the close
// neither writes nor asks anything.
TEST_P(ReadOnlyDatabase, IsSaidAtTheOpenTakesNoTypingAndTheCloseWritesAndAsksNothing)
{
    ASSERT_TRUE(LibraryHost::instance().isLoaded());
    TempDatabase &db = LibraryHost::instance().database();
    const int id = db.addTaxpayer("Jansen", "Pietersen", "J");
    db.addGift(id, "1", 100.0, QStringLiteral("Kerk"));
    db.addTotals(id);
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 25, '1')", {id});
    ReadOnlyPlace place;
    GetParam().prepare(db, place);
    if (!place.skipped.isEmpty())
        GTEST_SKIP() << place.skipped.toStdString();
    const QByteArray before = storedBytesOf(place.file);
    Shown opened, typed;
    const auto work = [&](QWidget &window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 1000));
        opened.grid = gridShownIn(window);
        // After a box the application may have no focus for a moment.
        const auto focus = [&window] {
            return QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        };
        QTest::keyClick(focus(), Qt::Key_Insert);
        QTest::keyClicks(focus(), QStringLiteral("2"));
        QTest::keyClick(focus(), Qt::Key_Down);
        QTest::keyClicks(focus(), QStringLiteral("1kerk70"));
        QTest::keyClick(focus(), Qt::Key_Delete);
        QTest::keyClick(focus(), Qt::Key_PageDown);
        opened.share = shareShownIn(window);
        QTest::keyClicks(focus(), QStringLiteral("30"));
        QTest::keyClick(focus(), Qt::Key_Backspace);
        typed = {gridShownIn(window), shareShownIn(window)};
    };

    const std::int32_t rect[4] = {0, 0, 0, 0};
    EXPECT_EQ(LibraryHost::instance().call(1, id, 0, rect, work), 1);

    EXPECT_EQ(LibraryHost::instance().messages(), QStringList{readOnly});
    EXPECT_EQ(opened.grid, QStringList({"1", "Kerk", "100"}));
    EXPECT_EQ(opened.share, "25");
    EXPECT_EQ(typed, opened);
    EXPECT_EQ(storedBytesOf(place.file), before);
    place.undo();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlyDatabase, testing::ValuesIn(readOnlyCases),
                         caseName<ReadOnlyCase>);

} // namespace
