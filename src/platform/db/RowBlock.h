#pragma once

#include "platform/db/FieldDef.h"
#include "platform/db/StoredCell.h"
#include "platform/db/TableRow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <span>

class ResultRow;

// The rows of one read in one buffer, 8 bytes a value: the row key, an integer, the bits of an
// amount, or a text: one of up to 7 bytes in the value itself, a longer one as where its UTF-8
// is kept in a second buffer, a text equal to one of the last few of its column once. A value
// becomes a QVariant, a text a QString, only when it is asked for, and the rows are freed as
// two blocks of memory, not one by one; the first rows of a read are kept in the block itself,
// so a read of one row takes no buffer of its own. The strings made lately for a column are
// kept, so a text asked for again shares its string.
class RowBlock
{
public:
    using Kinds = QVarLengthArray<FieldKind, 12>;

    // The declared fields; the calculated ones are not kept and read as null.
    explicit RowBlock(const QList<FieldDef> &fields);
    ~RowBlock();
    RowBlock(const RowBlock &) = delete;
    RowBlock &operator=(const RowBlock &) = delete;

    qsizetype size() const { return m_size; }
    // The kinds of the fields a block keeps: the declared ones but the calculated.
    static Kinds storedKinds(const QList<FieldDef> &fields);
    // True when the block keeps rows of fields of these kinds, in this order.
    bool hasLayoutOf(const QList<FieldDef> &fields) const;
    // A statement's row as read: its key, `number` where it reads as a qlonglong, else the
    // first of `columns`; then a cell per stored field, in declared order.
    void append(const ResultRow &columns, std::optional<qint64> number, const StoredCell *cells);
    // True when the cells, one per stored field, hold what row `row` holds, of one type and
    // nullness.
    bool holds(qsizetype row, const StoredCell *cells) const;
    QVariant key(qsizetype row) const;
    // The row key when the block keeps it as a number; nullopt for a key kept as read.
    std::optional<qint64> integerKey(qsizetype row) const;
    QVariant value(qsizetype row, int field) const
    {
        const int column = m_columnOf[field];
        if (column < 0)
            return {};
        const quint64 *stored = cells(row);
        return isNull(stored, column) ? QVariant() : variantOf(column, stored[1 + column]);
    }
    // The index in `texts` (UTF-8) of the one the value reads as; -1 for none, and for a null.
    int textIndex(qsizetype row, int field, std::span<const QByteArrayView> texts) const;
    // The same for a text as a QString.
    static int textIndex(const QString &text, std::span<const QByteArrayView> texts);
    // The value read as a double; nullopt for a null.
    std::optional<double> number(qsizetype row, int field) const;
    TableRow row(qsizetype row) const;

private:
    static constexpr qsizetype ownWords = 16;
    static constexpr qsizetype bitsPerWord = 64;
    static constexpr size_t recent = 4;

    // The longer texts a column had lately.
    struct Column
    {
        std::array<quint64, recent> recentTexts{};
        int recentCount = 0;
        int nextRecent = 0;
    };

    // The strings a column's texts were last made into, by the texts' cells.
    struct MadeStrings
    {
        static constexpr quint64 none = ~quint64(0);
        std::array<quint64, 4> cells{none, none, none, none};
        std::array<QString, 4> strings;
        size_t next = 0;
    };

    const quint64 *cells(qsizetype row) const { return m_cells + row * m_stride; }
    // Room for one more row; returns its cells.
    quint64 *appended();
    // A null has no bits of its own: a bit per column after the values says it.
    bool isNull(const quint64 *cells, qsizetype column) const
    {
        const quint64 *nulls = cells + 1 + m_kinds.size();
        return (nulls[column / bitsPerWord] >> (column % bitsPerWord)) & 1;
    }
    // For a longer text, the cell of an equal text the column had lately, else of the text
    // added.
    quint64 cellOf(Column &column, QByteArrayView text);
    // True when the text kept at `cell` (a longer one) is `text`.
    bool keeps(quint64 cell, QByteArrayView text) const;
    // True when a text's cell, kept inline or not, holds `text`.
    bool isText(quint64 cell, QByteArrayView text) const;
    QByteArrayView keptText(quint64 cell) const;
    QVariant variantOf(qsizetype column, quint64 cell) const;
    QString stringOf(qsizetype column, quint64 cell) const;

    Kinds m_kinds; // per column
    QVarLengthArray<Column, 12> m_columns;
    QVarLengthArray<int, 12> m_columnOf; // per declared field; -1 for a calculated one
    qsizetype m_stride;                  // the key, a cell per column, the null bits
    qsizetype m_size = 0;
    // The rows' cells: in the block's own words until they outgrow them.
    std::array<quint64, ownWords> m_ownWords;
    quint64 *m_cells = m_ownWords.data();
    qsizetype m_capacity = ownWords;
    // The keys as read once one is not a qlonglong (SQLite's rowid always is).
    QList<QVariant> m_keys;
    // Each longer text: its length (4 bytes), then its bytes.
    QByteArray m_texts;
    // Per column, once a string is asked for.
    mutable std::unique_ptr<MadeStrings[]> m_madeStrings;
};
