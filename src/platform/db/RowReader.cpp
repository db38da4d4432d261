/*
 * Converts each result row to cells, then either points the new list at an equal held row or
 * appends the cells to a block of its own, made when first needed. The held rows are walked
 * forward only, so reuse depends on rows arriving in the held order.
 */
#include "platform/db/RowReader.h"

#include "platform/db/ResultRow.h"

RowReader::RowReader(const QList<FieldDef> &fields, const RowList *held)
    : m_fields(fields)
    , m_kinds(RowBlock::storedKinds(fields))
    , m_cells(m_kinds.size())
    , m_held(held)
{
}

void RowReader::add(const ResultRow &columns)
{
    const std::optional<qint64> number = columns.integerAt(0);
    columns.cellsOf(1, m_kinds, m_cells.data());
    if (m_held && !m_held->isEmpty() && addHeld(columns, number))
        return;
    if (!m_block) {
        m_block = std::make_shared<RowBlock>(m_fields);
        m_readBlock = m_block;
    }
    m_block->append(columns, number, m_cells.data());
    m_rows.append(m_readBlock, m_block->size() - 1);
}

namespace {

// Rows deleted in between that the walk passes over.
constexpr qsizetype deletedAtOnce = 8;

} // namespace

bool RowReader::addHeld(const ResultRow &columns, std::optional<qint64> number)
{
    const QVariant key = number ? QVariant() : columns.value(0);
    // With m_next at 10, rows 10 to 18 are compared. A key not found there leaves m_next alone, so
    // a newly inserted row does not cost the following rows their match.
    for (qsizetype i = m_next; i < m_held->size() && i <= m_next + deletedAtOnce; ++i) {
        qsizetype index = 0;
        const std::shared_ptr<const RowBlock> &block = m_held->blockOf(i, index);
        const std::optional<qint64> heldNumber = block ? block->integerKey(index) : std::nullopt;
        if (number && heldNumber ? *number != *heldNumber
                                 : m_held->key(i) != (number ? QVariant(*number) : key))
            continue;
        // Moved on before the contents are compared: a changed row is stored anew, but its held
        // place is used up.
        m_next = i + 1;
        if (!block || !sameLayout(block.get()) || !block->holds(index, m_cells.data()))
            return false;
        m_rows.append(block, index);
        return true;
    }
    return false;
}

bool RowReader::sameLayout(const RowBlock *block)
{
    if (block != m_checkedBlock) {
        m_checkedBlock = block;
        m_checkedSame = block->hasLayoutOf(m_fields);
    }
    return m_checkedSame;
}
