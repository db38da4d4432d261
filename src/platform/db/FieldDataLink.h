#pragma once

#include <QObject>
#include <QString>
#include <functional>

class DataSource;
class Field;

// How a control follows one field of a data source: it hears when the field's value may
// have changed and is asked to write its text into the field before the row is stored.
class FieldDataLink : public QObject
{
    Q_OBJECT
public:
    FieldDataLink(DataSource *source, QString fieldName, QObject *parent = nullptr);

    DataSource *dataSource() const { return m_source; }
    // The field in the source's table, nullptr while the table is closed or has none.
    Field *field() const;
    // Puts the row into edit (on a table without rows: appends one); false when it can't.
    bool edit();

    std::function<void()> onUpdateData;

signals:
    void changed();

private:
    DataSource *m_source;
    QString m_fieldName;
};
