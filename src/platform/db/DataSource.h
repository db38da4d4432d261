#pragma once

#include "platform/db/DataSetState.h"

#include <QObject>
#include <functional>

class Field;
class Table;

// Connects a table to the controls and detail tables that follow it, and carries the
// module's data-source events.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    void setDataSet(Table *table);
    Table *dataSet() const { return m_table; }
    DataSetState state() const;

    std::function<void(DataSource &)> onStateChange;
    std::function<void(DataSource &, Field *)> onDataChange;
    std::function<void(DataSource &)> onUpdateData;

    // Raised by the table.
    void notifyStateChange();
    void notifyDataChange(Field *field);
    void notifyUpdateData();
    // The table is going away: let go of it without raising events.
    void forgetDataSet() { m_table = nullptr; }

signals:
    void stateChanged();
    // A field changed (field set), or the current row or the rows as a whole (nullptr).
    void dataChanged(Field *field);
    // Controls write what they hold into their fields.
    void updateDataRequested();

private:
    Table *m_table = nullptr;
};
