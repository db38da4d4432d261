#pragma once

#include "platform/db/FieldDef.h"
#include "platform/db/RowBlock.h"
#include "platform/db/RowList.h"
#include "platform/db/StoredCell.h"

#include <QList>
#include <QVarLengthArray>
#include <memory>
#include <optional>

class ResultRow;

// Reads a statement's rows into a RowList, the row key first, then the stored fields. With
// rows held from before, a row read again that holds what the held one holds keeps its place
// in the held rows' block instead of taking new storage, so rows read again while the held
// ones are kept (for a rollback) cost little more than their runs.
class RowReader
{
public:
    explicit RowReader(const QList<FieldDef> &fields, const RowList *held = nullptr);

    void add(const ResultRow &columns);
    RowList take() { return std::move(m_rows); }

private:
    // Appends the held row the row read (its key, `m_cells`) equals, if there is one.
    bool addHeld(const ResultRow &columns, std::optional<qint64> number);
    bool sameLayout(const RowBlock *block);

    QList<FieldDef> m_fields;
    RowBlock::Kinds m_kinds;
    QVarLengthArray<StoredCell, 12> m_cells; // the row being read, a cell per kind
    const RowList *m_held;
    qsizetype m_next = 0; // walks the held rows in step, past a few deleted since
    std::shared_ptr<RowBlock> m_block;
    std::shared_ptr<const RowBlock> m_readBlock; // the same block, as the rows refer to it
    const RowBlock *m_checkedBlock = nullptr;
    bool m_checkedSame = false;
    RowList m_rows;
};
