#pragma once

#include "platform/db/RowBlock.h"
#include "platform/db/TableRow.h"

#include <QByteArrayView>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

// A table's rows in their order: runs of rows of blocks as they were read, which every copy
// shares, and runs of rows of their own where rows were inserted, edited or calculated. A copy
// kept for a rollback costs the runs and the rows of their own, not the rows read.
class RowList
{
public:
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QVariant key(qsizetype row) const;
    QVariant value(qsizetype row, int field) const
    {
        const Run &run = m_runs[runOf(row)];
        return run.block ? run.block->value(run.first + row, field) : run.own[row].values[field];
    }
    // As RowBlock::textIndex and RowBlock::number, without making a QVariant of a row read.
    int textIndex(qsizetype row, int field, std::span<const QByteArrayView> texts) const;
    std::optional<double> number(qsizetype row, int field) const;
    TableRow row(qsizetype row) const;
    // The row's values, to change in place: the row gets storage of its own first.
    QVector<QVariant> &values(qsizetype row);
    void set(qsizetype row, const TableRow &value);
    void insert(qsizetype row, const TableRow &value);
    void remove(qsizetype row);

private:
    friend class RowReader;

    // Rows `first` to `first + count` of a block, or, without one, the rows of its own.
    struct Run
    {
        std::shared_ptr<const RowBlock> block;
        qsizetype first = 0;
        qsizetype count = 0;
        QVector<TableRow> own;
    };

    // Appends a row of a block, extending the last run where it continues it.
    void append(const std::shared_ptr<const RowBlock> &block, qsizetype index);
    // The block of the row and its place there; null for a row of its own.
    const std::shared_ptr<const RowBlock> &blockOf(qsizetype row, qsizetype &index) const;
    // The run holding the row; `row` becomes the row's place in it.
    qsizetype runOf(qsizetype &row) const
    {
        const qsizetype at = m_lastRun;
        if (at >= m_runs.size() || row < m_starts[at] || row >= m_starts[at] + m_runs[at].count)
            return searchRun(row);
        row -= m_starts[at];
        return at;
    }
    // The same, looked up among all runs.
    qsizetype searchRun(qsizetype &row) const;
    // Gives a row of a block storage of its own; returns its run.
    qsizetype ownRow(qsizetype &row);
    // Makes a run begin at the row; returns its index (the number of runs at the end).
    qsizetype splitAt(qsizetype row);
    void recount();

    // Most reads give one run: it is kept in the list itself.
    QVarLengthArray<Run, 1> m_runs;
    QVarLengthArray<qsizetype, 1> m_starts; // the first row of each run
    qsizetype m_size = 0;
    mutable qsizetype m_lastRun = 0; // where the last look-up ended: rows are mostly read in order
};
