/*
 * Packs rows into one array of 64-bit words, m_stride words a row: the key, a word per stored
 * column, then the null bits. append() writes a row from typed cells; holds(), value() and the
 * text look-ups read the words back by the column's kind or the cell's type, as a word does not
 * say what it is. A text over 7 bytes goes to m_texts and its word is the offset there, which
 * stays valid because that buffer is only appended to. m_keys stays empty until a key is not an
 * integer, and from then on has an entry for each row.
 */
#include "platform/db/RowBlock.h"

#include "platform/db/ResultRow.h"

#include <QAnyStringView>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A read of more rows than the block's own words hold (a taxpayer's lines) grows its buffer
// once or twice at most.
constexpr qsizetype firstRows = 32;

// A text of up to 7 bytes is kept in its cell: the bytes from the lowest up, its length in
// the top byte under the bit that tells it from where a longer one is kept.
constexpr qsizetype inlineBytes = 7;
// An offset into m_texts comes from a non-negative signed size, so it never has this bit set and
// cannot be taken for an inline text.
constexpr quint64 inlineTag = quint64(1) << 63;
constexpr int lengthShift = 56;

bool isInline(quint64 cell)
{
    return (cell & inlineTag) != 0;
}

// Takes at most 7 bytes, as an eighth would overwrite the length. "ab" becomes 0x8200000000006261:
// the tag and length 2 in the top byte, then 'b' and 'a' at the bottom. Equal texts give equal
// words, so inline texts are compared as numbers.
quint64 inlineCell(QByteArrayView text)
{
    quint64 cell = inlineTag | quint64(text.size()) << lengthShift;
    // Without the cast to uchar a byte above 0x7f could be sign-extended and set all the bits
    // above it.
    for (qsizetype i = 0; i < text.size(); ++i)
        cell |= quint64(static_cast<uchar>(text[i])) << (8 * i);
    return cell;
}

QString inlineString(quint64 cell)
{
    // The mask drops the tag bit, which shares the top byte with the length.
    const auto size = static_cast<qsizetype>((cell >> lengthShift) & 0x7f);
    std::array<char, inlineBytes> bytes{};
    for (qsizetype i = 0; i < size; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(cell >> (8 * i));
    // From the array's bytes, never a null pointer: an empty text is an empty string.
    return QString::fromUtf8(bytes.data(), size);
}

} // namespace

RowBlock::Kinds RowBlock::storedKinds(const QList<FieldDef> &fields)
{
    Kinds kinds;
    for (const FieldDef &def : fields)
        if (!def.calculated)
            kinds.append(def.kind);
    return kinds;
}

RowBlock::RowBlock(const QList<FieldDef> &fields)
    : m_kinds(storedKinds(fields))
    , m_columns(m_kinds.size())
{
    m_columnOf.reserve(fields.size());
    int column = 0;
    // Stored fields are numbered without gaps: stored, calculated, stored gives 0, -1, 1.
    for (const FieldDef &def : fields)
        m_columnOf.append(def.calculated ? -1 : column++);
    const qsizetype columns = m_kinds.size();
    // The null bits are rounded up to whole words: 3 columns make a stride of 1 + 3 + 1 = 5, 65
    // columns one of 1 + 65 + 2 = 68.
    m_stride = 1 + columns + (columns + bitsPerWord - 1) / bitsPerWord;
}

RowBlock::~RowBlock()
{
    // The block's own words are part of the object; only a buffer from malloc or realloc may be
    // freed.
    if (m_cells != m_ownWords.data())
        std::free(m_cells);
}

bool RowBlock::hasLayoutOf(const QList<FieldDef> &fields) const
{
    if (fields.size() != m_columnOf.size())
        return false;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const int column = m_columnOf[i];
        // The calculated flags are compared first, so m_kinds is read only for a field that has a
        // column.
        if (fields[i].calculated != (column < 0)
            || (column >= 0 && m_kinds[column] != fields[i].kind))
            return false;
    }
    return true;
}

// Grown with realloc: a large buffer is moved by the system's pages, not copied into a second
// one while the first is still held.
quint64 *RowBlock::appended()
{
    const qsizetype end = (m_size + 1) * m_stride;
    if (end > m_capacity) {
        // With a stride of 5 the 16 own words hold three rows; the fourth needs 20 and gets
        // max(20, 32, 160) = 160 words, enough for 32 rows. The 33rd doubles that to 320.
        const qsizetype capacity = std::max({end, 2 * m_capacity, firstRows * m_stride});
        const auto bytes = static_cast<size_t>(capacity) * sizeof(quint64);
        const bool own = m_cells == m_ownWords.data();
        void *grown = own ? std::malloc(bytes) : std::realloc(m_cells, bytes);
        // A failed realloc leaves the old buffer allocated, and m_cells still points to it because
        // it is set only after this check.
        if (!grown)
            throw std::bad_alloc();
        // realloc carries the rows over itself; only the move out of the own words needs a copy.
        if (own)
            std::memcpy(grown, m_ownWords.data(), static_cast<size_t>(m_size * m_stride) * 8);
        m_cells = static_cast<quint64 *>(grown);
        m_capacity = capacity;
    }
    // The row is not counted yet, and the pointer holds only until the buffer grows again.
    return m_cells + m_size * m_stride;
}

void RowBlock::append(const ResultRow &columns, std::optional<qint64> number,
                      const StoredCell *cells)
{
    quint64 *stored = appended();
    if (number && m_keys.isEmpty()) {
        stored[0] = static_cast<quint64>(*number);
    } else {
        // The first key that is not an integer moves the earlier ones out of their words, so that
        // m_keys can be indexed by row: keys 1 and 2 followed by "A" give 1, 2, "A". Later integer
        // keys go there too.
        if (m_keys.isEmpty())
            for (qsizetype row = 0; row < m_size; ++row)
                m_keys.append(QVariant(static_cast<qint64>(*this->cells(row))));
        m_keys.append(number ? QVariant(*number) : columns.value(0));
        stored[0] = 0;
    }
    const qsizetype count = m_kinds.size();
    quint64 *nulls = stored + 1 + count;
    // The buffer is not initialised, so the null bits must be cleared before single ones are set.
    std::fill(nulls, stored + m_stride, 0);
    for (qsizetype c = 0; c < count; ++c) {
        const StoredCell &cell = cells[c];
        quint64 &value = stored[1 + c];
        switch (cell.type) {
        case StoredCell::Type::Null:
            value = 0;
            // Column 65 sets bit 1 of the second null word.
            nulls[c / bitsPerWord] |= quint64(1) << (c % bitsPerWord);
            break;
        case StoredCell::Type::Integer:
            value = static_cast<quint64>(cell.integer);
            break;
        case StoredCell::Type::Real:
            value = std::bit_cast<quint64>(cell.real);
            break;
        case StoredCell::Type::Text:
            value = cell.utf8.size() <= inlineBytes ? inlineCell(cell.utf8)
                                                    : cellOf(m_columns[c], cell.utf8);
            break;
        }
    }
    ++m_size;
}

// The last four distinct texts are kept in a ring and a fifth replaces the oldest; finding one
// does not renew its place. A text that returns after it was replaced is stored again, so
// different offsets can hold equal texts and comparisons must look at the bytes.
quint64 RowBlock::cellOf(Column &column, QByteArrayView text)
{
    // recentCount keeps unused entries out: they are 0, which is also the offset of the first
    // text.
    for (int i = 0; i < column.recentCount; ++i)
        if (keeps(column.recentTexts[static_cast<size_t>(i)], text))
            return column.recentTexts[static_cast<size_t>(i)];
    const auto cell = static_cast<quint64>(m_texts.size());
    // Neither server keeps a text of 4 GB or more.
    const auto length = static_cast<quint32>(text.size());
    m_texts.append(reinterpret_cast<const char *>(&length), sizeof length);
    m_texts.append(text.data(), text.size());
    column.recentTexts[static_cast<size_t>(column.nextRecent)] = cell;
    column.nextRecent = (column.nextRecent + 1) % static_cast<int>(recent);
    column.recentCount = std::min(column.recentCount + 1, static_cast<int>(recent));
    return cell;
}

QByteArrayView RowBlock::keptText(quint64 cell) const
{
    const char *at = m_texts.constData() + cell;
    quint32 length = 0;
    // Texts of any length precede this one, so the offset may not be aligned for a quint32 and is
    // read with memcpy. The view returned points into m_texts and lasts until that grows.
    std::memcpy(&length, at, sizeof length);
    return {at + sizeof length, static_cast<qsizetype>(length)};
}

bool RowBlock::keeps(quint64 cell, QByteArrayView text) const
{
    const QByteArrayView kept = keptText(cell);
    return kept.size() == text.size()
           && std::memcmp(kept.data(), text.data(), static_cast<size_t>(text.size())) == 0;
}

bool RowBlock::isText(quint64 cell, QByteArrayView text) const
{
    // The length decides the form: a short text is inline, so one word comparison settles it,
    // while a longer one can only match an offset.
    return text.size() <= inlineBytes ? cell == inlineCell(text)
                                      : !isInline(cell) && keeps(cell, text);
}

bool RowBlock::holds(qsizetype row, const StoredCell *cells) const
{
    const quint64 *stored = this->cells(row);
    for (qsizetype c = 0; c < m_kinds.size(); ++c) {
        const StoredCell &cell = cells[c];
        // Nullness is compared first, as the word of a null is 0 and would look like a stored
        // zero.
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
            // Amounts are compared by their bits, so 0.0 and -0.0 count as different.
            if (std::bit_cast<quint64>(cell.real) != value)
                return false;
            break;
        case StoredCell::Type::Text:
            if (!isText(value, cell.utf8))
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

std::optional<qint64> RowBlock::integerKey(qsizetype row) const
{
    // One key that is not an integer makes this nullopt for all rows, as their words no longer
    // serve as keys.
    if (!m_keys.isEmpty())
        return std::nullopt;
    return static_cast<qint64>(*cells(row));
}

// The caller must rule out a null first: its word would read as 0 here, or as offset 0 for a text.
QVariant RowBlock::variantOf(qsizetype column, quint64 cell) const
{
    switch (m_kinds[column]) {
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

QString RowBlock::stringOf(qsizetype column, quint64 cell) const
{
    if (!m_madeStrings)
        m_madeStrings = std::make_unique<MadeStrings[]>(static_cast<size_t>(m_kinds.size()));
    MadeStrings &made = m_madeStrings[static_cast<size_t>(column)];
    // Strings are found by cell, without reading the text. An unused entry holds all ones, which
    // would be an inline text of length 127, so no real cell matches it.
    for (size_t i = 0; i < made.cells.size(); ++i)
        if (made.cells[i] == cell)
            return made.strings[i];
    const size_t slot = made.next;
    // The four entries are replaced in turn: after slot 3 comes slot 0.
    made.next = (made.next + 1) % made.cells.size();
    made.cells[slot] = cell;
    made.strings[slot] = isInline(cell) ? inlineString(cell) : QString::fromUtf8(keptText(cell));
    return made.strings[slot];
}

int RowBlock::textIndex(qsizetype row, int field, std::span<const QByteArrayView> texts) const
{
    const int column = m_columnOf[field];
    if (column < 0 || isNull(cells(row), column))
        return -1;
    const quint64 cell = cells(row)[1 + column];
    // A number is compared as the text it converts to, so an integer 5 matches "5".
    if (m_kinds[column] != FieldKind::Text)
        return textIndex(variantOf(column, cell).toString(), texts);
    for (size_t i = 0; i < texts.size(); ++i)
        if (isText(cell, texts[i]))
            return static_cast<int>(i);
    return -1;
}

int RowBlock::textIndex(const QString &text, std::span<const QByteArrayView> texts)
{
    // The UTF-16 text is compared with the UTF-8 ones directly, without making a string of each;
    // the first match wins.
    for (size_t i = 0; i < texts.size(); ++i)
        if (QAnyStringView::equal(text, QUtf8StringView(texts[i])))
            return static_cast<int>(i);
    return -1;
}

std::optional<double> RowBlock::number(qsizetype row, int field) const
{
    const int column = m_columnOf[field];
    if (column < 0 || isNull(cells(row), column))
        return std::nullopt;
    const quint64 cell = cells(row)[1 + column];
    if (m_kinds[column] == FieldKind::Money)
        return std::bit_cast<double>(cell);
    // Integers and texts go through QVariant, which gives 0 for a text that is not a number.
    return variantOf(column, cell).toDouble();
}

TableRow RowBlock::row(qsizetype row) const
{
    // Has a value for each declared field, with calculated ones left null, so field numbers index
    // it directly.
    TableRow result{key(row), QVector<QVariant>(m_columnOf.size())};
    QVariant *values = result.values.data();
    for (int i = 0; i < m_columnOf.size(); ++i)
        values[i] = value(row, i);
    return result;
}
