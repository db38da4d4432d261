/*
 * Finds a row's run, then the row in the run's shared block or own storage. runOf() turns the row
 * number into a place within the run, so callers must not use it as a list position afterwards.
 * Edits never touch a block: ownRow() copies the row out, and splitAt() cuts runs so that one can
 * be replaced, inserted before or erased. m_starts must match m_runs before the next look-up,
 * which recount() restores after such a change.
 */
#include "platform/db/RowList.h"

#include <QAnyStringView>
#include <algorithm>
#include <utility>

qsizetype RowList::searchRun(qsizetype &row) const
{
    // The last run starting at or before the row: with starts 0, 10 and 15, row 12 is in run 1 at
    // place 2.
    const qsizetype at = std::upper_bound(m_starts.begin(), m_starts.end(), row) - m_starts.begin()
                         - 1;
    m_lastRun = at;
    row -= m_starts[at];
    return at;
}

const std::shared_ptr<const RowBlock> &RowList::blockOf(qsizetype row, qsizetype &index) const
{
    const Run &run = m_runs[runOf(row)];
    index = run.first + row;
    return run.block;
}

QVariant RowList::key(qsizetype row) const
{
    const Run &run = m_runs[runOf(row)];
    return run.block ? run.block->key(run.first + row) : run.own[row].key;
}

int RowList::textIndex(qsizetype row, int field, std::span<const QByteArrayView> texts) const
{
    const Run &run = m_runs[runOf(row)];
    if (run.block)
        return run.block->textIndex(run.first + row, field, texts);
    const QVariant &value = run.own[row].values[field];
    return value.isNull() ? -1 : RowBlock::textIndex(value.toString(), texts);
}

std::optional<double> RowList::number(qsizetype row, int field) const
{
    const Run &run = m_runs[runOf(row)];
    if (run.block)
        return run.block->number(run.first + row, field);
    const QVariant &value = run.own[row].values[field];
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

TableRow RowList::row(qsizetype row) const
{
    const Run &run = m_runs[runOf(row)];
    return run.block ? run.block->row(run.first + row) : run.own[row];
}

QVector<QVariant> &RowList::values(qsizetype row)
{
    // ownRow() also changes `row` to the place within the run it returns.
    const qsizetype at = ownRow(row);
    return m_runs[at].own[row].values;
}

void RowList::set(qsizetype row, const TableRow &value)
{
    const qsizetype at = ownRow(row);
    m_runs[at].own[row] = value;
}

// Rows given storage one after the other (every row's calculated fields) join one run.
qsizetype RowList::ownRow(qsizetype &row)
{
    qsizetype at = runOf(row);
    if (!m_runs[at].block)
        return at;
    // Copied before the runs change, as dropping a run may release the block.
    TableRow copy = m_runs[at].block->row(m_runs[at].first + row);
    // The first row of a block run moves to the end of the own run before it: own row 0 and block
    // rows 1 to 9 become own rows 0 and 1 and block rows 2 to 9.
    if (row == 0 && at > 0 && !m_runs[at - 1].block) {
        Run &run = m_runs[at];
        ++run.first;
        if (--run.count == 0)
            m_runs.erase(m_runs.begin() + at);
        Run &previous = m_runs[at - 1];
        previous.own.append(std::move(copy));
        ++previous.count;
        row = previous.count - 1;
        recount();
        return at - 1;
    }
    // Otherwise the row is cut out: for row 4 of a block run of 0 to 9, the runs become 0 to 3, 4
    // and 5 to 9. splitAt() takes list positions, so the place is turned back into one.
    const qsizetype start = m_starts[at] + row;
    at = splitAt(start);
    splitAt(start + 1);
    m_runs[at] = Run{nullptr, 0, 1, {std::move(copy)}};
    row = 0;
    recount();
    return at;
}

void RowList::insert(qsizetype row, const TableRow &value)
{
    // Cutting here lets the new row follow the run before it, which takes it in when it has rows
    // of its own.
    qsizetype at = splitAt(row);
    if (at > 0 && !m_runs[at - 1].block) {
        m_runs[at - 1].own.append(value);
        ++m_runs[at - 1].count;
    } else {
        m_runs.insert(m_runs.begin() + at, Run{nullptr, 0, 1, {value}});
    }
    ++m_size;
    recount();
}

void RowList::remove(qsizetype row)
{
    qsizetype offset = row;
    const qsizetype at = runOf(offset);
    Run &run = m_runs[at];
    if (!run.block && run.count > 1) {
        run.own.removeAt(offset);
        --run.count;
    } else {
        // A row of a block, or the only row of its run, is isolated first so that its whole run
        // can be erased.
        const qsizetype first = splitAt(row);
        splitAt(row + 1);
        m_runs.erase(m_runs.begin() + first);
    }
    --m_size;
    recount();
}

void RowList::append(const std::shared_ptr<const RowBlock> &block, qsizetype index)
{
    // Only the block's next row extends the run: after rows 0 to 4, index 5 does, but index 7
    // starts a new one.
    if (!m_runs.empty() && m_runs.back().block == block
        && m_runs.back().first + m_runs.back().count == index) {
        ++m_runs.back().count;
    } else {
        m_starts.push_back(m_size);
        m_runs.push_back({block, index, 1, {}});
    }
    ++m_size;
}

qsizetype RowList::splitAt(qsizetype row)
{
    // The end of the list is in no run, so it must not reach runOf().
    if (row == m_size)
        return m_runs.size();
    qsizetype offset = row;
    const qsizetype at = runOf(offset);
    if (offset == 0)
        return at;
    Run &run = m_runs[at];
    Run tail{run.block, run.first + offset, run.count - offset, {}};
    if (!run.block) {
        tail.own = run.own.mid(offset);
        run.own.resize(offset);
    }
    run.count = offset;
    m_runs.insert(m_runs.begin() + at + 1, std::move(tail));
    // Updated at once, since callers may split again before recount().
    m_starts.insert(m_starts.begin() + at + 1, row);
    return at + 1;
}

// m_lastRun may be out of date after this; runOf() checks it against the new bounds before using
// it.
void RowList::recount()
{
    m_starts.resize(m_runs.size());
    qsizetype start = 0;
    for (qsizetype r = 0; r < m_runs.size(); ++r) {
        m_starts[r] = start;
        start += m_runs[r].count;
    }
}
