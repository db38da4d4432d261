#include "EventRecorder.h"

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

QString EventRecorder::stateName(DataSetState state)
{
    switch (state) {
    case DataSetState::Inactive: return QStringLiteral("Inactive");
    case DataSetState::Browse: return QStringLiteral("Browse");
    case DataSetState::Edit: return QStringLiteral("Edit");
    case DataSetState::Insert: return QStringLiteral("Insert");
    case DataSetState::SetKey: return QStringLiteral("SetKey");
    case DataSetState::CalcFields: return QStringLiteral("CalcFields");
    }
    return {};
}

void EventRecorder::add(const QString &event)
{
    m_events.append(event);
}

void EventRecorder::addProbed(const QString &event)
{
    add(m_probe ? event + QLatin1Char('[') + m_probe() + QLatin1Char(']') : event);
}
