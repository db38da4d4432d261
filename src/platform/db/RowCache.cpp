#include "platform/db/RowCache.h"

#include <utility>

bool RowCache::holdsAllReadUnder(const std::optional<Mark> &mark) const
{
    return mark && mark == m_mark && !m_firstRowOnly;
}

void RowCache::replace(RowList rows, bool firstRowOnly, std::optional<Mark> mark)
{
    m_rows = std::move(rows);
    m_firstRowOnly = firstRowOnly;
    m_mark = std::move(mark);
}

void RowCache::clear()
{
    replace({}, false, std::nullopt);
}
