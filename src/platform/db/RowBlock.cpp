#include "platform/db/RowBlock.h"

#include "platform/db/ResultRow.h"

#include <QString>
#include <algorithm>
#include <bit>

namespace {

// Small reads (one row, a taxpayer's lines) grow their buffers once or twice at most.
constexpr qsizetype firstRows = 32;
constexpr qsizetype firstTexts = 16;
constexpr qsizetype firstTextBytes = 512;
constexpr size_t bitsPerWord = 64;

} // namespace

RowBlock::RowBlock(const QList<FieldDef> &fields)
{
    m_columnOf.reserve(fields.size());
    m_columns.reserve(static_cast<size_t>(fields.size()));
    for (const FieldDef &def : fields) {
        m_columnOf.append(def.calculated ? -1 : static_cast<int>(m_columns.size()));
        if (!def.calculated)
            m_columns.push_back({def.kind});
    }
    m_madeStrings.resize(m_columns.size());
    const auto columns = static_cast<qsizetype>(m_columns.size());
    m_stride = 1 + columns + (columns + qsizetype(bitsPerWord) - 1) / qsizetype(bitsPerWord);
    m_cells.reserve(firstRows * m_stride);
    m_texts.reserve(firstTextBytes);
    m_textStarts.reserve(firstTexts);
}

bool RowBlock::hasLayoutOf(const QList<FieldDef> &fields) const
{
    if (fields.size() != m_columnOf.size())
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        const int column = m_columnOf[i];
        if (fields[i].calculated != (column < 0)
            || (column >= 0 && m_columns[static_cast<size_t>(column)].kind != fields[i].kind))
            return false;
    }
    return true;
}

void RowBlock::append(const ResultRow &columns)
{
    const qsizetype start = m_cells.size();
    m_cells.resize(start + m_stride);
    quint64 *cells = m_cells.data() + start;
    const std::optional<qint64> number = m_keys.isEmpty() ? columns.integerAt(0) : std::nullopt;
    if (number) {
        cells[0] = static_cast<quint64>(*number);
    } else {
        if (m_keys.isEmpty())
            for (qsizetype row = 0; row < m_size; ++row)
                m_keys.append(QVariant(static_cast<qint64>(*this->cells(row))));
        m_keys.append(columns.value(0));
    }
    quint64 *nulls = cells + 1 + m_columns.size();
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const StoredCell cell = columns.cellOf(static_cast<int>(c) + 1, m_columns[c].kind);
        if (cell.type == StoredCell::Type::Null)
            nulls[c / bitsPerWord] |= quint64(1) << (c % bitsPerWord);
        else
            cells[1 + c] = cellOf(m_columns[c], cell);
    }
    ++m_size;
}

quint64 RowBlock::cellOf(Column &column, const StoredCell &cell)
{
    switch (cell.type) {
    case StoredCell::Type::Null:
        return 0;
    case StoredCell::Type::Integer:
        return static_cast<quint64>(cell.integer);
    case StoredCell::Type::Real:
        return std::bit_cast<quint64>(cell.real);
    case StoredCell::Type::Text:
        break;
    }
    const QByteArrayView bytes = cell.text();
    for (int i = 0; i < column.recentCount; ++i)
        if (text(column.recentTexts[static_cast<size_t>(i)]) == bytes)
            return column.recentTexts[static_cast<size_t>(i)];
    const auto number = static_cast<quint64>(m_textStarts.size() - 1);
    m_texts.append(bytes.data(), bytes.size());
    m_textStarts.append(m_texts.size());
    const auto recent = static_cast<int>(column.recentTexts.size());
    column.recentTexts[static_cast<size_t>(column.nextRecent)] = number;
    column.nextRecent = (column.nextRecent + 1) % recent;
    column.recentCount = std::min(column.recentCount + 1, recent);
    return number;
}

bool RowBlock::isNull(const quint64 *cells, size_t column) const
{
    const quint64 *nulls = cells + 1 + m_columns.size();
    return (nulls[column / bitsPerWord] >> (column % bitsPerWord)) & 1;
}

QByteArrayView RowBlock::text(quint64 number) const
{
    const auto n = static_cast<qsizetype>(number);
    return {m_texts.constData() + m_textStarts[n], m_textStarts[n + 1] - m_textStarts[n]};
}

bool RowBlock::holds(qsizetype row, const ResultRow &columns) const
{
    const quint64 *stored = cells(row);
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const StoredCell cell = columns.cellOf(static_cast<int>(c) + 1, m_columns[c].kind);
        if ((cell.type == StoredCell::Type::Null) != isNull(stored, c))
            return false;
        const quint64 value = stored[1 + c];
        switch (cell.type) {
        case StoredCell::Type::Null:
            break;
        case StoredCell::Type::Integer:
            if (static_cast<quint64>(cell.integer) != value)
                return false;
            break;
        case StoredCell::Type::Real:
            if (std::bit_cast<quint64>(cell.real) != value)
                return false;
            break;
        case StoredCell::Type::Text:
            if (text(value) != cell.text())
                return false;
            break;
        }
    }
    return true;
}

QVariant RowBlock::key(qsizetype row) const
{
    return m_keys.isEmpty() ? QVariant(static_cast<qint64>(*cells(row))) : m_keys[row];
}

QVariant RowBlock::variantOf(size_t column, quint64 cell) const
{
    switch (m_columns[column].kind) {
    case FieldKind::AutoIncrement:
    case FieldKind::Integer:
        return QVariant(static_cast<qint64>(cell));
    case FieldKind::Money:
        return std::bit_cast<double>(cell);
    case FieldKind::Text:
        break;
    }
    return stringOf(column, cell);
}

QString RowBlock::stringOf(size_t column, quint64 number) const
{
    MadeStrings &made = m_madeStrings[column];
    for (size_t i = 0; i < made.numbers.size(); ++i)
        if (made.numbers[i] == number)
            return made.strings[i];
    const QByteArrayView bytes = text(number);
    const size_t slot = made.next;
    made.next = (made.next + 1) % made.numbers.size();
    made.numbers[slot] = number;
    made.strings[slot] = QString::fromUtf8(bytes.data(), bytes.size());
    return made.strings[slot];
}

QVariant RowBlock::value(qsizetype row, int field) const
{
    const int c = m_columnOf[field];
    if (c < 0)
        return {};
    const auto column = static_cast<size_t>(c);
    const quint64 *stored = cells(row);
    return isNull(stored, column) ? QVariant() : variantOf(column, stored[1 + c]);
}

TableRow RowBlock::row(qsizetype row) const
{
    TableRow result{key(row), QVector<QVariant>(m_columnOf.size())};
    for (int i = 0; i < m_columnOf.size(); ++i)
        result.values[i] = value(row, i);
    return result;
}
