/*
 * Reads and writes one column of the table's current row and turns its value into text and back.
 * Reads go through value() and writes through setValue(), so the table decides which row is meant;
 * the field itself holds only its definition and two money formats. Typed text comes in through
 * setText(), which picks the conversion by the field's kind.
 */
#include "platform/db/Field.h"

#include "platform/EConvertError.h"
#include "platform/db/Table.h"

Field::Field(Table &table, int index, FieldDef def)
    : m_table(table)
    , m_index(index)
    , m_def(std::move(def))
{
}

QVariant Field::value() const
{
    return m_table.fieldValue(m_index);
}

qint32 Field::asInteger() const
{
    // A null reads as 0 here, so a caller that must tell the two apart asks isNull() first.
    return static_cast<qint32>(value().toLongLong());
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    // The empty format gives money its plain text with decimals, whatever display format is set.
    return m_def.kind == FieldKind::Money ? formatMoney(v.toDouble(), QString()) : v.toString();
}

Money Field::asMoney() const
{
    const QVariant v = value();
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

void Field::setValue(const QVariant &value)
{
    m_table.setFieldValue(m_index, value);
}

// Display and edit formats round the stored double once, not after its four decimals first.
QString Field::formatMoney(double stored, const QString &format) const
{
    if (format == QLatin1String("#,0"))
        return Money::displayText(stored);
    if (format == QLatin1String("#"))
        return Money::editText(stored);
    // A value beyond the money range is still shown, as a whole number.
    const std::optional<Money> money = Money::tryFromDouble(stored);
    return money ? money->toPlainText() : QString::number(stored, 'f', 0);
}

QString Field::formatValue(const QVariant &v) const
{
    if (v.isNull())
        return {};
    if (m_def.kind == FieldKind::Money)
        return formatMoney(v.toDouble(), m_displayFormat);
    return v.toString();
}

QString Field::displayText() const
{
    return formatValue(value());
}

QString Field::editText() const
{
    const QVariant v = value();
    if (v.isNull() || m_def.kind != FieldKind::Money)
        return formatValue(v);
    // Without an edit format the display format serves, so "#,0" then shows 1234 grouped while
    // editing too.
    const QString format = m_editFormat.isEmpty() ? m_displayFormat : m_editFormat;
    return formatMoney(v.toDouble(), format);
}

void Field::setText(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        // Blank text stores null for every kind, so a text field never gets only spaces from here.
        clear();
        return;
    }
    switch (m_def.kind) {
    case FieldKind::Money:
        setMoney(Money::parse(text));
        return;
    case FieldKind::Integer:
    case FieldKind::AutoIncrement: {
        bool ok = false;
        const qint32 n = text.trimmed().toInt(&ok);
        // toInt() also fails beyond 32 bits, as for 3000000000; the throw comes before the write,
        // so the field keeps its old value.
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is geen geldig geheel getal").arg(text));
        setInteger(n);
        return;
    }
    case FieldKind::Text:
        setString(text);
        return;
    }
}
