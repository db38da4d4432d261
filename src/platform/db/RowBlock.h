#pragma once

#include "platform/db/FieldDef.h"
#include "platform/db/StoredCell.h"
#include "platform/db/TableRow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

class ResultRow;

// The rows of one read in one buffer, 8 bytes a value: the row key, an integer, the bits of an
// amount, or the number of a text, whose UTF-8 is kept in a second buffer, a text equal to one
// of the last few of its column once. A value becomes a QVariant, a text a QString, only when
// it is asked for, and the rows are freed as two blocks of memory, not one by one. The strings
// made lately for a column are kept, so a text asked for again shares its string.
class RowBlock
{
public:
    // The declared fields; the calculated ones are not kept and read as null.
    explicit RowBlock(const QList<FieldDef> &fields);

    qsizetype size() const { return m_size; }
    // True when the block keeps rows of fields of these kinds, in this order.
    bool hasLayoutOf(const QList<FieldDef> &fields) const;
    // A statement's row: the row key, then the stored fields in declared order.
    void append(const ResultRow &columns);
    // True when the statement's row holds what row `row` holds, of one type and nullness.
    bool holds(qsizetype row, const ResultRow &columns) const;
    QVariant key(qsizetype row) const;
    QVariant value(qsizetype row, int field) const;
    TableRow row(qsizetype row) const;

private:
    struct Column
    {
        FieldKind kind;
        std::array<quint64, 4> recentTexts{};
        int recentCount = 0;
        int nextRecent = 0;
    };

    // The strings a column's texts were last made into, by text number.
    struct MadeStrings
    {
        static constexpr quint64 none = ~quint64(0);
        std::array<quint64, 4> numbers{none, none, none, none};
        std::array<QString, 4> strings;
        size_t next = 0;
    };

    const quint64 *cells(qsizetype row) const { return m_cells.constData() + row * m_stride; }
    // A null has no bits of its own: a bit per column after the values says it.
    bool isNull(const quint64 *cells, size_t column) const;
    // For a text, the number of an equal text the column had lately, else of the text added.
    quint64 cellOf(Column &column, const StoredCell &cell);
    QByteArrayView text(quint64 number) const;
    QVariant variantOf(size_t column, quint64 cell) const;
    QString stringOf(size_t column, quint64 number) const;

    std::vector<Column> m_columns;
    QList<int> m_columnOf; // per declared field; -1 for a calculated one
    qsizetype m_stride;    // the key, a cell per column, the null bits
    qsizetype m_size = 0;
    QList<quint64> m_cells;
    // The keys as read once one is not a qlonglong (SQLite's rowid always is).
    QList<QVariant> m_keys;
    QByteArray m_texts;
    QList<qsizetype> m_textStarts{0}; // of each text, then the end of the last
    // Per column.
    mutable std::vector<MadeStrings> m_madeStrings;
};
