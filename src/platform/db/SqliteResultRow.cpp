#include "platform/db/SqliteResultRow.h"

#include <sqlite3.h>

int SqliteResultRow::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

namespace {

// True when the bytes are ASCII and the same characters as the text: decoding them would
// give that text.
bool sameAscii(const QString &text, const char *bytes, int size)
{
    if (text.isNull() || text.size() != size)
        return false;
    const QChar *chars = text.constData();
    for (int i = 0; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80 || chars[i].unicode() != bytes[i])
            return false;
    return true;
}

} // namespace

QString SqliteResultRow::text(int column) const
{
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    if (m_lastText.empty())
        m_lastText.resize(static_cast<size_t>(columnCount()));
    QString &last = m_lastText[static_cast<size_t>(column)];
    if (!sameAscii(last, utf8, size))
        last = QString::fromUtf8(utf8, size);
    return last;
}

// A null is a null text.
QVariant SqliteResultRow::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        return text(column);
    }
}

QVariant SqliteResultRow::valueOf(int column, FieldKind kind) const
{
    const int type = sqlite3_column_type(m_statement, column);
    if (type == SQLITE_NULL)
        return {};
    switch (kind) {
    case FieldKind::AutoIncrement:
    case FieldKind::Integer:
        if (type == SQLITE_INTEGER)
            return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
        break;
    case FieldKind::Money:
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            return sqlite3_column_double(m_statement, column);
        break;
    case FieldKind::Text:
        if (type == SQLITE_TEXT)
            return text(column);
        break;
    }
    return ResultRow::valueOf(column, kind);
}
