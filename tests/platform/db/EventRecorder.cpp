/*
 * Fills the event slots of a table and its data source with lambdas that append to one list, so
 * the order of the list is the order in which the events ran. The lambdas hold this, so the
 * recorder must stay in place for as long as those events can fire.
 */
#include "EventRecorder.h"

#include "StatePrinter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

EventRecorder::EventRecorder(Table &table, DataSource &source, Probe probe)
    : m_probe(std::move(probe))
{
    table.onNewRecord = [this](Table &) { add(QStringLiteral("newRecord")); };
    table.afterInsert = [this](Table &) { add(QStringLiteral("afterInsert")); };
    table.afterEdit = [this](Table &) { add(QStringLiteral("afterEdit")); };
    table.beforePost = [this](Table &) { addProbed(QStringLiteral("beforePost")); };
    table.afterPost = [this](Table &) { addProbed(QStringLiteral("afterPost")); };
    table.afterDelete = [this](Table &) { addProbed(QStringLiteral("afterDelete")); };
    // Leaves the action as it was passed in, so recording does not change how the error is
    // handled.
    table.onPostError = [this](Table &, EngineError &, DataAction &) {
        addProbed(QStringLiteral("postError"));
    };
    source.onStateChange = [this](DataSource &s) {
        add(QStringLiteral("state:") + stateName(s.state()));
    };
    source.onDataChange = [this](DataSource &, Field *field) {
        add(field ? QStringLiteral("data:") + field->fieldName() : QStringLiteral("data"));
    };
    source.onUpdateData = [this](DataSource &) { add(QStringLiteral("updateData")); };
}

void EventRecorder::add(const QString &event)
{
    m_events.append(event);
}

void EventRecorder::addProbed(const QString &event)
{
    // The probe runs during the event itself, so its text shows the state at that moment.
    add(m_probe ? event + QLatin1Char('[') + m_probe() + QLatin1Char(']') : event);
}
