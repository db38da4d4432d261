/*
 * Ties a control to one field of a data source: the source's signals come out as changed(), and
 * its request for unsaved text goes to onUpdateData if that is set.
 */
#include "platform/db/FieldDataLink.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

FieldDataLink::FieldDataLink(DataSource *source, QString fieldName, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_fieldName(std::move(fieldName))
{
    connect(source, &DataSource::stateChanged, this, &FieldDataLink::changed);
    connect(source, &DataSource::dataChanged, this, [this](Field *f) {
        // A null field names no field in particular, so it counts as a change of this one too.
        if (!f || f == field())
            emit changed();
    });
    source->addDataWriter(this, [this] {
        if (onUpdateData)
            onUpdateData();
    });
}

Field *FieldDataLink::field() const
{
    Table *table = m_source->dataSet();
    return table && table->isActive() ? table->findField(m_fieldName) : nullptr;
}

bool FieldDataLink::edit()
{
    Table *table = m_source->dataSet();
    if (!table || !table->isActive())
        return false;
    table->edit();
    return true;
}
