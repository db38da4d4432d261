/*
 * Keeps a table's rows together with the mark they were read under, which decides whether a new
 * read is needed.
 */
#include "platform/db/RowCache.h"

#include <utility>

bool RowCache::holdsAllReadUnder(const std::optional<Mark> &mark) const
{
    // Two missing marks would compare equal, so `mark` is tested first.
    return mark && mark == m_mark && !m_firstRowOnly;
}

void RowCache::replace(RowList rows, bool firstRowOnly, std::optional<Mark> mark)
{
    m_rows = std::move(rows);
    m_firstRowOnly = firstRowOnly;
    m_mark = std::move(mark);
}

void RowCache::followWrite(const Connection::ChangeStamp &before,
                           const Connection::ChangeStamp &after)
{
    // With another stamp the rows already lack some change, and advancing the mark would hide
    // that.
    if (m_mark && m_mark->stamp == before)
        m_mark->stamp = after;
}

void RowCache::clear()
{
    replace({}, false, std::nullopt);
}
