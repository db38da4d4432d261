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

void DataSource::addDataWriter(QObject *owner, std::function<void()> writer)
{
    m_writers.emplace_back(owner, std::move(writer));
}

void DataSource::notifyUpdateData()
{
    std::erase_if(m_writers, [](const auto &w) { return w.first.isNull(); });
    const auto writers = m_writers;
    for (const auto &[owner, writer] : writers)
        if (owner)
            writer();
    if (onUpdateData)
        onUpdateData(*this);
}
