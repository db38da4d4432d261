#pragma once

#include "platform/db/Connection.h"
#include "platform/db/RowList.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

// The rows a table has read and what it read them under: every row that meets the read's
// conditions, or only the first row of an unrestricted table until something needs the rest.
class RowCache
{
public:
    // What rows were read in full under: the stored table's change stamp taken before the
    // read, and the read's conditions with their values.
    struct Mark
    {
        Connection::ChangeStamp stamp;
        QStringList conditions;
        QVariantList values;
        bool operator==(const Mark &) const = default;
    };

    RowList &rows() { return m_rows; }
    const RowList &rows() const { return m_rows; }
    bool firstRowOnly() const { return m_firstRowOnly; }
    // True when the rows held are all those read under the mark, so reading again under it
    // would give the same rows.
    bool holdsAllReadUnder(const std::optional<Mark> &mark) const;
    // `mark` is nullopt for a first row only, or when the connection cannot tell changes.
    void replace(RowList rows, bool firstRowOnly, std::optional<Mark> mark);
    // The table's own write took the stored table from `before` to `after`, and the rows held
    // were changed as the write changed the stored row: while they were all those read under
    // `before`, they are now all those a read under `after` gives.
    void followWrite(const Connection::ChangeStamp &before, const Connection::ChangeStamp &after);
    void clear();

private:
    RowList m_rows;
    bool m_firstRowOnly = false;
    std::optional<Mark> m_mark;
};
