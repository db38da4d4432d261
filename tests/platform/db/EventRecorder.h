#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DataSource;
class Table;

// Hangs a handler on every event of a table and of its data source and writes down, in
// order, which ran: "state:Edit", "data", "data:BEDRAG", "updateData", "beforePost", ...
// The probe, when given, tells what is on disk; its text is added to the events around a
// store ("afterPost[45,40]"), so the list shows where the store happened.
class EventRecorder
{
public:
    using Probe = std::function<QString()>;

    EventRecorder(Table &table, DataSource &source, Probe probe = {});

    const QStringList &events() const { return m_events; }
    void clear() { m_events.clear(); }

private:
    void add(const QString &event);
    void addProbed(const QString &event);

    Probe m_probe;
    QStringList m_events;
};
