#pragma once

#include "platform/db/FieldDef.h"
#include "platform/db/Money.h"

#include <QString>
#include <QVariant>

class Table;

// A declared field of a table, reading and writing the table's current row.
class Field
{
public:
    Field(Table &table, int index, FieldDef def);

    Table &dataSet() const { return m_table; }
    int index() const { return m_index; }
    const QString &fieldName() const { return m_def.name; }
    const FieldDef &def() const { return m_def; }
    FieldKind kind() const { return m_def.kind; }
    bool isCalculated() const { return m_def.calculated; }

    QVariant value() const;
    bool isNull() const { return value().isNull(); }
    qint32 asInteger() const;
    QString asString() const;
    // Null counts as 0.
    Money asMoney() const;

    // Writing is an error outside edit or insert (and, for calculated fields, outside
    // calculation); throws EngineError.
    void setValue(const QVariant &value);
    void setInteger(qint32 value) { setValue(value); }
    void setString(const QString &value) { setValue(value); }
    void setMoney(Money value) { setValue(value.toDouble()); }
    void clear() { setValue(QVariant()); }

    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    void setEditFormat(const QString &format) { m_editFormat = format; }
    const QString &displayFormat() const { return m_displayFormat; }

    QString displayText() const;
    QString editText() const;
    // Converts typed text into the field; the empty text clears it. Throws EConvertError.
    void setText(const QString &text);

    // The text of a stored value in the field's display format.
    QString formatValue(const QVariant &value) const;

private:
    QString formatMoney(double stored, const QString &format) const;

    Table &m_table;
    int m_index;
    FieldDef m_def;
    QString m_displayFormat;
    QString m_editFormat;
};
