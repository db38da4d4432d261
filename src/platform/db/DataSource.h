#pragma once

#include "platform/db/DataSetState.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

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

    // Controls write what they hold into their fields before the row is stored. A writer
    // may throw (a text that does not convert) and so stop the store: writers are called
    // directly, never through a signal, so no error crosses Qt's signal machinery. A writer
    // goes with its owner.
    void addDataWriter(QObject *owner, std::function<void()> writer);

    // Tables that follow this source's current row. They are told directly, never through a
    // signal: a detail's read may fail, and its error goes to the operation that moved the
    // master.
    void addDetail(Table *detail);
    void removeDetail(Table *detail);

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

private:
    // Every detail re-reads, even after one failed; then the first error goes on.
    void tellDetails();

    Table *m_table = nullptr;
    std::vector<QPointer<Table>> m_details;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_writers;
};
