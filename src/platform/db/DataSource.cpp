/*
 * Passes a table's state, row and field changes on to its detail tables first, then to the Qt
 * signal and last to the module's handler. An error from a detail is held back until the signal
 * and handler have run, then raised to the caller. The other way round, registered writers put
 * what they hold into the fields before a row is stored.
 */
#include "platform/db/DataSource.h"

#include "platform/db/Table.h"

#include <QVarLengthArray>

#include <exception>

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
    // Raised for a null table too, so that followers see the state turn Inactive.
    notifyStateChange();
    notifyDataChange(nullptr);
}

DataSetState DataSource::state() const
{
    return m_table ? m_table->state() : DataSetState::Inactive;
}

void DataSource::addDetail(Table *detail)
{
    m_details.emplace_back(detail);
}

void DataSource::removeDetail(Table *detail)
{
    // Takes out every entry of the table: addDetail does not check for duplicates, and a table
    // added twice is told twice.
    std::erase_if(m_details, [detail](const QPointer<Table> &d) { return d == detail; });
}

void DataSource::tellDetails()
{
    std::erase_if(m_details, [](const QPointer<Table> &d) { return d.isNull(); });
    // A detail's read may link or unlink others: it goes through the ones linked now.
    const QVarLengthArray<QPointer<Table>, 8> details(m_details.begin(), m_details.end());
    std::exception_ptr error;
    for (const QPointer<Table> &detail : details) {
        try {
            // The read of an earlier detail may have destroyed this one since the copy was made;
            // its QPointer is then null.
            if (detail)
                detail->masterChanged();
        } catch (...) {
            // When the second and third details both fail, the second's error goes on and the
            // third's is dropped.
            if (!error)
                error = std::current_exception();
        }
    }
    if (error)
        std::rethrow_exception(error);
}

void DataSource::notifyStateChange()
{
    std::exception_ptr error;
    try {
        tellDetails();
    } catch (...) {
        error = std::current_exception();
    }
    emit stateChanged();
    if (onStateChange)
        onStateChange(*this);
    if (error)
        std::rethrow_exception(error);
}

void DataSource::notifyDataChange(Field *field)
{
    std::exception_ptr error;
    try {
        if (!field)
            tellDetails();
    } catch (...) {
        error = std::current_exception();
    }
    emit dataChanged(field);
    if (onDataChange)
        onDataChange(*this, field);
    if (error)
        std::rethrow_exception(error);
}

void DataSource::addDataWriter(QObject *owner, std::function<void()> writer)
{
    m_writers.emplace_back(owner, std::move(writer));
}

void DataSource::notifyUpdateData()
{
    std::erase_if(m_writers, [](const auto &w) { return w.first.isNull(); });
    // The copy keeps the loop valid when a writer registers another. A writer that throws ends the
    // loop, so later writers and onUpdateData do not run.
    const auto writers = m_writers;
    for (const auto &[owner, writer] : writers)
        if (owner)
            writer();
    if (onUpdateData)
        onUpdateData(*this);
}
