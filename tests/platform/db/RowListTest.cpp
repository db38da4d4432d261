/*
 * Compares RowList with a plain vector of rows that serves as the model. read() hands each result
 * row to a RowReader and also stores it value by value in the model, and expectHolds() then
 * compares the two. One test makes the same random edits to both and takes copies on the way,
 * which later edits may not change. The other changes the stored table and reads it again with the
 * earlier list held, so that unchanged rows can be shared.
 */
#include "platform/db/RowList.h"
#include "TempDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultRow.h"
#include "platform/db/RowReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// S is not read from the table: read() leaves it null and only the edits fill it. The tests use
// these positions as indexes, with S at 2 and C at 3.
const QList<FieldDef> fields = {{QStringLiteral("A"), FieldKind::Integer, 0, false},
                                {QStringLiteral("B"), FieldKind::Text, 0, false},
                                {QStringLiteral("S"), FieldKind::Money, 0, true},
                                {QStringLiteral("C"), FieldKind::Money, 0, false}};

// Texts that repeat, alternate and are empty or null, short and long (7 bytes and up to 8 and
// more, and longer ones of one length); amounts of either zero; a few nulls.
void seed(TempDatabase &db, int rows)
{
    // Column types come from the dialect, so the same table can be made on either database.
    const SqlDialect dialect = TempDatabase::dialect();
    db.exec(QStringLiteral("CREATE TABLE lijst (a %1, b %2, c %3)")
                .arg(dialect.columnType(FieldKind::Integer), dialect.columnType(FieldKind::Text),
                     dialect.columnType(FieldKind::Money)));
    const QStringList texts
        = {QStringLiteral("gift"),       QStringLiteral("Gift"),    QString(),
           QStringLiteral(""),           QStringLiteral("café €"),  QStringLiteral("gift"),
           QStringLiteral("Rode Kruis"), QStringLiteral("zeven b"), QStringLiteral("Rode kruis"),
           QStringLiteral("acht byt")};
    for (int i = 0; i < rows; ++i) {
        // The third text is a null QString and the fourth an empty one. The first of these is
        // stored as NULL and the other as '', a difference the list has to keep.
        const QVariant text = texts[i % texts.size()].isNull() ? QVariant()
                                                               : QVariant(texts[i % texts.size()]);
        // The null is tested first: row 35 gets NULL although it is also a multiple of 5, row 5
        // gets -0.0 and row 4 gets 5.0. The cycles of 7, 5, 10 and 11 differ, so nulls, zeros and
        // texts meet in changing combinations.
        const QVariant amount = i % 7 == 0 ? QVariant() : QVariant(i % 5 == 0 ? -0.0 : i * 1.25);
        db.exec(QStringLiteral("INSERT INTO lijst (a, b, c) VALUES (?, ?, ?)"),
                {i % 11 == 0 ? QVariant() : QVariant(i), text, amount});
    }
}

// The rows read into a list, sharing `held`'s, beside each row read value by value.
RowList read(QVector<TableRow> &expected, const RowList *held = nullptr)
{
    // With no held list there is nothing to share and each row is built anew.
    RowReader reader(fields, held);
    expected.clear();
    Connection::forAlias(QStringLiteral("ZYL08"))
        .readRows(QStringLiteral("SELECT %1, a, b, c FROM lijst ORDER BY %1")
                      .arg(TempDatabase::dialect().rowKey()),
                  {}, [&](const ResultRow &columns) {
                      reader.add(columns);
                      // Column 0 is the row key, so a, b and c are columns 1 to 3. They go to
                      // fields 0, 1 and 3, passing over S.
                      TableRow row{columns.value(0), QVector<QVariant>(fields.size())};
                      row.values[0] = columns.valueOf(1, FieldKind::Integer);
                      row.values[1] = columns.valueOf(2, FieldKind::Text);
                      row.values[3] = columns.valueOf(3, FieldKind::Money);
                      expected.append(row);
                  });
    return reader.take();
}

// Of one type and nullness, bit for bit where it is an amount.
bool same(const QVariant &a, const QVariant &b)
{
    // Types are compared first because QVariant's == converts between numbers and would call an
    // integer 1 equal to a double 1.0.
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull())
        return false;
    // 0.0 == -0.0 is true, so the sign needs a test of its own.
    if (a.metaType().id() == QMetaType::Double)
        return std::signbit(a.toDouble()) == std::signbit(b.toDouble()) && a == b;
    return a == b;
}

void expectHolds(const RowList &list, const QVector<TableRow> &expected, const char *when)
{
    ASSERT_EQ(list.size(), expected.size()) << when;
    for (qsizetype r = 0; r < expected.size(); ++r) {
        EXPECT_TRUE(same(list.key(r), expected[r].key)) << when << " row " << r;
        // Each row is read in two ways, as a whole and value by value, and both must agree with
        // the model.
        const TableRow whole = list.row(r);
        for (int f = 0; f < fields.size(); ++f) {
            EXPECT_TRUE(same(list.value(r, f), expected[r].values[f]))
                << when << " row " << r << " field " << f << ": "
                << list.value(r, f).toString().toStdString();
            EXPECT_TRUE(same(whole.values[f], expected[r].values[f])) << when << " row " << r;
        }
    }
}

TEST(RowList, HoldsWhatWasReadThroughEditsAndEveryCopyKeepsItsOwn)
{
    TempDatabase db;
    seed(db, 300);
    QVector<TableRow> expected;
    RowList list = read(expected);
    expectHolds(list, expected, "as read");

    // The fixed seed gives the same edits on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::pair<RowList, QVector<TableRow>>> copies;
    for (int step = 0; step < 400; ++step) {
        const auto size = static_cast<int>(expected.size());
        const int row = size == 0 ? 0 : static_cast<int>(random() % unsigned(size));
        // Both 4 and 5 fall to the default, so removals are about twice as frequent as insertions
        // and the list tends to shrink.
        switch (random() % 6) {
        case 0:
            // A run of rows calculated one after the other, as the calculated fields are.
            for (int r = row; r < std::min(size, row + 20); ++r) {
                list.values(r)[2] = r * 0.5;
                expected[r].values[2] = r * 0.5;
            }
            break;
        case 1:
            if (size > 0) {
                list.values(row)[1] = QStringLiteral("edited %1").arg(step);
                expected[row].values[1] = QStringLiteral("edited %1").arg(step);
            }
            break;
        case 2:
            if (size > 0) {
                // A copy, taken before either side changes. The index wraps around, so the last
                // row takes the values and key of the first.
                const TableRow other = expected[(row + 1) % size];
                list.set(row, other);
                expected[row] = other;
            }
            break;
        case 3: {
            const TableRow added{QVariant(qlonglong(-step)), {qlonglong(step), {}, {}, 1.0}};
            // size + 1 lets a row also be added after the last one.
            const int at = size == 0 ? 0 : static_cast<int>(random() % unsigned(size + 1));
            list.insert(at, added);
            expected.insert(at, added);
            break;
        }
        default:
            if (size > 0) {
                list.remove(row);
                expected.removeAt(row);
            }
            break;
        }
        // Steps 0, 50 and so on to 350 each leave a copy of the list with the model as it was
        // then.
        if (step % 50 == 0)
            copies.emplace_back(list, expected);
    }
    expectHolds(list, expected, "after the edits");
    for (const auto &[copy, itsRows] : copies)
        expectHolds(copy, itsRows, "a copy");
}

// A row read again shares the held one only where it holds the same, type, sign and
// nullness included; rows deleted or added in between do not throw the reading out of step.
TEST(RowList, ReadAgainHoldsWhatIsStoredNow)
{
    TempDatabase db;
    seed(db, 120);
    QVector<TableRow> expected;
    const RowList held = read(expected);
    // In SQL both zeros are equal, so this may change no more than the sign.
    db.exec(QStringLiteral("UPDATE lijst SET c = 0.0 WHERE c = -0.0 AND a < 50"));
    // This and the next update swap empty and null, each in its own range of rows.
    db.exec(QStringLiteral("UPDATE lijst SET b = NULL WHERE b = '' AND a < 60"));
    db.exec(QStringLiteral("UPDATE lijst SET b = '' WHERE b IS NULL AND a > 90"));
    db.exec(QStringLiteral("UPDATE lijst SET b = 'Gift' WHERE b = 'gift' AND a > 100"));
    db.exec(QStringLiteral("UPDATE lijst SET b = 'Rode kruis' WHERE b = 'Rode Kruis' AND a > 70"));
    // Here the text grows from 7 to 8 bytes; the next update shortens one from 8 to 7.
    db.exec(QStringLiteral("UPDATE lijst SET b = 'zeven bb' WHERE b = 'zeven b' AND a < 30"));
    db.exec(QStringLiteral("UPDATE lijst SET b = 'acht by' WHERE b = 'acht byt' AND a > 80"));
    db.exec(QStringLiteral("UPDATE lijst SET a = NULL WHERE a = 33"));
    // Single rows as well as a run of three disappear, so the rows after them stand at other
    // positions than in the held list.
    db.exec(QStringLiteral("DELETE FROM lijst WHERE a IN (3, 40, 41, 42, 62)"));
    db.exec(QStringLiteral("INSERT INTO lijst (a, b, c) VALUES (500, 'new', 5)"));

    // read() clears the model and fills it again, so it describes the table as it is now, not the
    // held list.
    const RowList again = read(expected, &held);
    expectHolds(again, expected, "read again");
    QVector<TableRow> unchanged;
    // A reading without a held list must give the same rows, so sharing makes no visible
    // difference.
    expectHolds(read(unchanged), expected, "read anew");
}

} // namespace
