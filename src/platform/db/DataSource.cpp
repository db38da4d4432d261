#include "platform/db/DataSource.h"

#include "platform/db/Table.h"

DataSource::DataSource(QObject *parent)
    : QObject(parent)
{
}

DataSource::~DataSource()
{
    if (m_table)
        m_table->detachDataSource(this);
}

void DataSource::setDataSet(Table *table)
{
    if (m_table == table)
        return;
    if (m_table)
        m_table->detachDataSource(this);
    m_table = table;
    if (m_table)
        m_table->attachDataSource(this);
    notifyStateChange();
    notifyDataChange(nullptr);
}

DataSetState DataSource::state() const
{
    return m_table ? m_table->state() : DataSetState::Inactive;
}

void DataSource::notifyStateChange()
{
    emit stateChanged();
    if (onStateChange)
        onStateChange(*this);
}

void DataSource::notifyDataChange(Field *field)
{
    emit dataChanged(field);
    if (onDataChange)
        onDataChange(*this, field);
}

void DataSource::notifyUpdateData()
{
    emit updateDataRequested();
    if (onUpdateData)
        onUpdateData(*this);
}
