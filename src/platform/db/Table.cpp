/*
 * Keeps a cursor over rows read through a Connection: m_cache holds the rows, m_current the
 * position, and m_state decides which values the fields read and write. Opening checks the
 * structure, which also builds the statements that reads and writes use, and then loads the rows.
 * Edits change the cached row first; posting writes it in a transaction and puts the row as stored
 * in its place. A table with neither master link nor range starts with just its first row, so code
 * that works with positions calls ensureAllRows first. Changes of state and data go out to the
 * attached data sources.
 */
#include "platform/db/Table.h"

#include "platform/EAbort.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/RowReader.h"
#include "platform/db/WriteTransaction.h"

#include <algorithm>

Table::Table(QObject *parent)
    : QObject(parent)
{
}

Table::~Table()
{
    // m_master is a QPointer, so it reads as null when the source was destroyed before this table.
    if (m_master)
        m_master->removeDetail(this);
    // The loop runs over a copy, so a source that detaches while being told cannot change the list
    // under it.
    const QList<DataSource *> sources = m_sources;
    for (DataSource *source : sources)
        source->forgetDataSet();
}

void Table::setTableName(const QString &name)
{
    m_tableName = name;
    m_checkedLookups = 0;
}

void Table::setFieldDefs(const QList<FieldDef> &defs)
{
    m_defs = defs;
    m_checkedLookups = 0;
    // This destroys the fields handed out so far: pointers and references obtained from findField
    // or fieldByName before this call must not be used after it.
    m_fields.clear();
    for (int i = 0; i < defs.size(); ++i)
        m_fields.push_back(std::make_unique<Field>(*this, i, defs[i]));
}

void Table::setIndexName(const QString &name)
{
    if (name == m_indexName)
        return;
    m_indexName = name;
    m_checkedLookups = 0;
    if (!isActive())
        return;
    // A pending row is settled first, while the statements still match the structure it was edited
    // under; checkStructure then replaces them.
    checkBrowseMode();
    checkStructure(connection());
    reload();
}

void Table::setMasterFields(const QString &field)
{
    if (field == m_masterField)
        return;
    m_masterField = field;
    if (isActive())
        reload();
}

void Table::setRange(const QString &field, const QVariant &value)
{
    // An empty field name lifts the restriction, as readKey adds a range condition only when there
    // is a name.
    m_rangeField = field;
    m_rangeValue = value;
    if (isActive())
        reload();
}

void Table::reload()
{
    // The pending row is posted or dropped before its rows are replaced. The cursor then goes to
    // the first row, unlike refresh, which looks for the old row by its key.
    checkBrowseMode();
    loadRows();
    m_current = rows().isEmpty() ? -1 : 0;
    notifyDataChange();
}

void Table::setMasterSource(DataSource *master)
{
    if (master == m_master)
        return;
    if (m_master)
        m_master->removeDetail(this);
    m_master = master;
    if (m_master)
        m_master->addDetail(this);
    if (isActive())
        reload();
}

void Table::setDatabaseName(const QString &alias)
{
    m_alias = alias;
    // The next call of connection() fetches one for the new alias.
    m_connection.reset();
    m_checkedLookups = 0;
}

// An unusable connection is replaced on the next call, which is why the member is mutable. The
// caller gets its own Connection object, so store and deleteRecord keep to one for the whole
// write.
Connection Table::connection() const
{
    if (!m_connection || !m_connection->isUsable())
        m_connection = Connection::forAlias(m_alias);
    return *m_connection;
}

// ---- opening and reading

void Table::open()
{
    if (isActive())
        return;
    const Connection c = connection();
    // The data version read for the structure check is the stamp of the read that follows.
    loadRows(false, false, checkStructure(c));
    // The cursor is placed before the state changes, so sources told of Browse already find a
    // current row. A check or read that throws leaves the table inactive.
    m_current = rows().isEmpty() ? -1 : 0;
    setState(DataSetState::Browse);
    notifyDataChange();
}

std::optional<qint64> Table::checkStructure(const Connection &c)
{
    const std::optional<qint64> dataVersion = c.checkSchema();
    // The checks below depend only on the lookups and on this table's own settings.
    if (m_checkedLookups == c.lookupGeneration())
        return dataVersion;
    // Messages name the table as it was asked for; the statements use the name found in the
    // database.
    const std::optional<QString> stored = c.storedTableName(m_tableName);
    if (!stored)
        throw EngineError(QStringLiteral("Tabel niet gevonden: %1").arg(m_tableName));
    m_storedName = *stored;
    checkColumns(c.dialect(), c.columns(m_storedName));
    // Collected in a local first, so a missing index throws before m_orderColumns is touched.
    QStringList orderColumns;
    if (!m_indexName.isEmpty()) {
        const std::optional<QStringList> cols = c.indexColumns(m_storedName, m_indexName);
        if (!cols)
            throw EngineError(QStringLiteral("Index niet gevonden: %1 van tabel %2")
                                  .arg(m_indexName, m_tableName));
        orderColumns = *cols;
    }
    m_orderColumns = orderColumns;
    m_primaryKey = c.primaryKeyColumns(m_storedName);
    m_statements.emplace(c.dialect(), m_storedName, m_defs, m_orderColumns, m_primaryKey);
    // The key's conditions were made by the replaced statements.
    m_readKey.reset();
    // Recorded last: when a check above throws, the next call goes through all of them again.
    m_checkedLookups = c.lookupGeneration();
    return dataVersion;
}

// Every declared field is stored, under a type that keeps its values as they are (a money
// field stored as text would sum "12,50" as 12).
void Table::checkColumns(const SqlDialect &dialect, const QList<StoredColumn> &columns) const
{
    // Calculated fields have no column to look for, and columns of the table that are not declared
    // are left out of account.
    for (const FieldDef &def : m_defs) {
        if (def.calculated)
            continue;
        const auto column = std::find_if(columns.begin(), columns.end(), [&](const auto &col) {
            return col.name.compare(def.name, Qt::CaseInsensitive) == 0;
        });
        if (column == columns.end())
            throw EngineError(
                QStringLiteral("Veld niet gevonden: %1 in tabel %2").arg(def.name, m_tableName));
        if (!dialect.storesKind(column->type, def.kind))
            throw EngineError(
                QStringLiteral("Veld %1 in tabel %2 heeft type %3 in plaats van %4")
                    .arg(def.name, m_tableName, column->type, dialect.typeName(def.kind)));
    }
}

// The same field name is looked up in the master and used for the condition on this table. The
// value comes from the master's cached row rather than its fieldValue, so a key search or
// calculation going on in the master does not affect it. Null stands for no link, no master row,
// an unknown field and a null in the field alike.
QVariant Table::masterValue() const
{
    if (!m_master || m_masterField.isEmpty())
        return {};
    Table *master = m_master->dataSet();
    if (!master || !master->isActive() || master->m_current < 0)
        return {};
    const Field *f = master->findField(m_masterField);
    return f ? master->rows().value(master->m_current, f->index()) : QVariant();
}

QVariant Table::normalized(int field, const QVariant &value) const
{
    return FieldValue::normalized(m_defs[field].kind, value);
}

EngineError Table::changedElsewhere() const
{
    return EngineError(QStringLiteral("Het record is intussen door een andere gebruiker gewijzigd "
                                      "of verwijderd (tabel %1)")
                           .arg(m_tableName));
}

// A read that fails (a server gone away) leaves the rows as they were.
void Table::loadRows(bool all, bool unlessUnchanged, std::optional<qint64> dataVersion)
{
    const bool linked = m_master && !m_masterField.isEmpty();
    const QVariant master = masterValue();
    // A linked table without a master value shows no rows and reads nothing; it must not fall
    // through to an unrestricted read. The null is remembered, so masterChanged does nothing until
    // a value appears.
    if (linked && master.isNull()) {
        m_cache.clear();
        m_loadedMasterValue = master;
        return;
    }
    // Held by value: the calculated fields' handler runs before this read is done with them.
    const ReadKey &key = readKey(linked, master);
    const QStringList conditions = key.conditions;
    const QVariantList values = key.values;
    // An empty condition list means neither link nor range; only then is the read limited to one
    // row, unless the caller wants all.
    const bool firstOnly = !all && conditions.isEmpty();
    // Taken before the read, so a change committed while reading makes the next one differ.
    const std::optional<Connection::ChangeStamp> stamp = connection().changeStamp(m_storedName,
                                                                                  dataVersion);
    // The mark carries the conditions and values besides the stamp, so rows read for another
    // master value or range do not pass as unchanged. A read of the first row alone gets no mark,
    // as it says nothing about the rest.
    std::optional<RowCache::Mark> mark;
    if (stamp && !firstOnly)
        mark = RowCache::Mark{*stamp, conditions, values};
    const bool kept = unlessUnchanged && m_cache.holdsAllReadUnder(mark);
    if (!kept) {
        // The read is complete before replace runs, so the rows passed for sharing are still the
        // old ones.
        m_cache.replace(readRows(conditions, values, firstOnly, &rows()), firstOnly, mark);
        // Set after the read: if that fails, masterChanged still sees a difference and tries
        // again.
        m_loadedMasterValue = master;
    }
    computeAllCalcFields(kept);
}

// Those of the read before while they are the same, so that a read under the same mark shares
// them and they are not made again.
const Table::ReadKey &Table::readKey(bool linked, const QVariant &master)
{
    const bool ranged = !m_rangeField.isEmpty();
    // Conditions depend on field names alone, values on the current master row and range; so a
    // master that moves gets new values under the same conditions.
    if (!m_readKey || m_readKey->linked != linked || m_readKey->masterField != m_masterField
        || m_readKey->rangeField != m_rangeField) {
        ReadKey key{linked, m_masterField, m_rangeField, {}, {}};
        if (linked)
            key.conditions.append(statements().fieldEquals(m_masterField));
        if (ranged)
            key.conditions.append(statements().fieldEquals(m_rangeField));
        m_readKey = std::move(key);
    }
    // QVariant's comparison converts between number types, so an integer 1 equals a double 1.0;
    // the type check keeps such values apart.
    const auto same = [](const QVariant &a, const QVariant &b) {
        return a.metaType() == b.metaType() && a == b;
    };
    QVariantList &values = m_readKey->values;
    // Master first, range last, in conditions and values alike. With both, count is 2 and first()
    // and last() are different values; with one, it is 1 and both name the same. A new key has no
    // values yet, so the size differs and they are filled in.
    const qsizetype count = qsizetype(linked) + qsizetype(ranged);
    if (values.size() != count || (linked && !same(values.first(), master))
        || (ranged && !same(values.last(), m_rangeValue))) {
        values.clear();
        if (linked)
            values.append(master);
        if (ranged)
            values.append(m_rangeValue);
    }
    return *m_readKey;
}

RowList Table::readRows(const QStringList &conditions, const QVariantList &values, bool firstOnly,
                        const RowList *held) const
{
    return rowsOf(connection(), statements().read(conditions, firstOnly), values, held);
}

RowList Table::rowsOf(const Connection &c, const QString &sql, const QVariantList &values,
                      const RowList *held) const
{
    RowReader reader(m_defs, held);
    c.readRows(sql, values, [&](const ResultRow &columns) { reader.add(columns); });
    return reader.take();
}

void Table::ensureAllRows()
{
    if (!m_cache.firstRowOnly())
        return;
    // Copied before loadRows replaces the rows; it is found again by its key, and carries the
    // values typed so far when the table is in Edit.
    const TableRow current = m_current >= 0 ? rows().row(m_current) : TableRow();
    loadRows(true);
    m_current = rows().isEmpty() ? -1 : 0;
    for (int r = 0; r < rows().size() && !current.key.isNull(); ++r) {
        if (rows().key(r) == current.key) {
            m_current = r;
            if (m_state == DataSetState::Edit)
                editRows().set(r, current); // keeps the values being edited
            return;
        }
    }
    // The row being edited is no longer among those read. It is put on top so the typed values
    // stay; posting changes to it then finds no stored row and reports that it was changed
    // elsewhere.
    if (m_state == DataSetState::Edit) {
        editRows().insert(0, current);
        m_current = 0;
    }
}

// Counting can run a full read, and throws when that read fails. Callers that cannot have this ask
// hasAllRows first.
int Table::recordCount() const
{
    const_cast<Table *>(this)->ensureAllRows();
    return static_cast<int>(rows().size());
}

int Table::recNo() const
{
    const_cast<Table *>(this)->ensureAllRows();
    return m_current;
}

void Table::computeAllCalcFields(bool rowsKept)
{
    if (!onCalcFields || rows().isEmpty())
        return;
    // Taken before the loop, so a change to it while the rows are computed makes the next
    // comparison differ.
    std::optional<QVariant> input;
    if (calcInput)
        input = calcInput();
    // Without calcInput there is nothing to compare, and kept rows are computed again too.
    if (rowsKept && input && input == m_calcInputOfRows)
        return;
    for (int i = 0; i < rows().size(); ++i)
        computeCalcFields(i);
    // This must follow the loop, as computeCalcFields resets it for each row.
    m_calcInputOfRows = input;
}

void Table::computeCalcFields(int row)
{
    if (!onCalcFields)
        return;
    // One row computed on its own may have used another input than the rest, so the remembered one
    // no longer speaks for all rows.
    m_calcInputOfRows.reset();
    // In CalcFields state fieldValue and setFieldValue work on m_calcRow instead of the cursor's
    // row, so the handler can use the ordinary fields for any row. Both are saved, as a
    // calculation can start within another.
    const DataSetState saved = m_state;
    const int savedRow = m_calcRow;
    m_state = DataSetState::CalcFields;
    m_calcRow = row;
    // A row as read holds none: it gets storage of its own only when one is set.
    for (int i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].calculated && !rows().value(row, i).isNull())
            editRows().values(row)[i] = QVariant();
    // The state must be put back when the handler throws too, or fields would go on reading the
    // calculated row instead of the current one.
    try {
        onCalcFields(*this);
    } catch (...) {
        m_state = saved;
        m_calcRow = savedRow;
        throw;
    }
    m_state = saved;
    m_calcRow = savedRow;
}

void Table::close()
{
    if (!isActive())
        return;
    // Closing discards an unposted row, whether changed or not; a caller that wants it kept posts
    // first.
    if (isEditing())
        cancel();
    m_cache.clear();
    m_current = -1;
    m_modified = false;
    setState(DataSetState::Inactive);
    notifyDataChange();
}

void Table::masterChanged()
{
    // While a search key is being entered the rows stay as they are.
    if (!isActive() || m_state == DataSetState::SetKey)
        return;
    const QVariant value = masterValue();
    // With the link value unchanged, the rows and the cursor's place among them are kept.
    if (value == m_loadedMasterValue)
        return;
    reload();
}

// ---- navigation

void Table::moveTo(int row)
{
    requireActive();
    // The count includes a new row not yet posted, and checkBrowseMode may drop that row. Example:
    // with five rows and a new one at position 2 the count is 6, and next asks for row 3. Dropping
    // the untouched row leaves 5, so 3 becomes 2, where the row that stood below the new one now
    // is.
    const int countBefore = recordCount();
    const int pendingAt = m_current;
    checkBrowseMode();
    ensureAllRows();
    if (recordCount() < countBefore && row > pendingAt)
        --row; // the untouched new row above it was dropped
    if (rows().isEmpty())
        return;
    // A move past either end stops at the first or last row.
    const int target = std::clamp(row, 0, recordCount() - 1);
    if (target == m_current)
        return;
    m_current = target;
    notifyDataChange();
}

void Table::first()
{
    moveTo(0);
}

void Table::last()
{
    moveTo(recordCount() - 1);
}

void Table::next()
{
    moveTo(m_current + 1);
}

void Table::prior()
{
    moveTo(m_current - 1);
}

// ---- key search

QList<int> Table::keyFields() const
{
    // The key ends at the first column that is not declared, so values keep matching by position:
    // for columns a, b and c with b undeclared, only a is searched, never a with c.
    const QStringList &names = m_orderColumns.isEmpty() ? m_primaryKey : m_orderColumns;
    QList<int> result;
    for (const QString &name : names) {
        const int i = fieldIndexOf(name);
        if (i < 0)
            break;
        result.append(i);
    }
    return result;
}

void Table::setKey()
{
    requireActive();
    checkBrowseMode();
    // One null for each declared field; gotoKey leaves out key fields that are still null.
    m_keyBuffer = QVector<QVariant>(m_defs.size());
    setState(DataSetState::SetKey);
}

bool Table::gotoKey()
{
    if (m_state != DataSetState::SetKey)
        throw EngineError(QStringLiteral("Tabel %1 is niet in zoekmodus").arg(m_tableName));
    QList<int> fields;
    for (int i : keyFields())
        if (!m_keyBuffer[i].isNull())
            fields.append(i);
    // findKey fills the buffer directly, so its values are brought to the field's kind here before
    // they are compared.
    QList<QVariant> wanted;
    for (int i : fields)
        wanted.append(normalized(i, m_keyBuffer[i]));
    // The search mode ends whether or not a row is found. A search that finds none leaves the
    // cursor where it was.
    setState(DataSetState::Browse);
    if (fields.isEmpty())
        return false;
    // With only the first row held, the database is asked for the match, which spares reading the
    // whole table.
    if (m_cache.firstRowOnly())
        return seekKey(fields, wanted);
    // The first match in row order wins when several rows fit.
    for (int r = 0; r < rows().size(); ++r) {
        bool match = true;
        for (int k = 0; k < fields.size() && match; ++k)
            match = rows().value(r, fields[k]) == wanted[k];
        if (match) {
            m_current = r;
            notifyDataChange();
            return true;
        }
    }
    return false;
}

bool Table::seekKey(const QList<int> &fields, const QVariantList &values)
{
    QStringList conditions;
    for (int i : fields)
        conditions.append(statements().fieldEquals(i));
    RowList found = readRows(conditions, values, true);
    if (found.isEmpty())
        return false;
    // The match takes the place of the single row held, at position 0. When all rows are needed
    // later, ensureAllRows finds its real position by key.
    editRows() = std::move(found);
    m_current = 0;
    computeCalcFields(0);
    notifyDataChange();
    return true;
}

bool Table::findKey(const QVariantList &values)
{
    // Fewer values than key fields search on the leading ones: one value on a two-column index
    // finds the first row with that value in the first column. Surplus values are ignored.
    setKey();
    const QList<int> fields = keyFields();
    for (int k = 0; k < values.size() && k < fields.size(); ++k)
        m_keyBuffer[fields[k]] = values[k];
    return gotoKey();
}

// ---- editing

void Table::requireActive() const
{
    if (!isActive())
        throw EngineError(QStringLiteral("Tabel %1 is niet geopend").arg(m_tableName));
}

void Table::requireWritable() const
{
    requireActive();
    if (m_readOnly)
        throw EngineError(QStringLiteral("Tabel %1 kan niet worden gewijzigd").arg(m_tableName));
}

// A text wider than its field would not be read back the way it was meant (a category
// of two characters counts in no total): it is refused, never cut off. The value is the
// input's fault, not the storage's.
void Table::requireWithinWidth(const FieldDef &def, const QVariant &value)
{
    // The length is counted in UTF-16 units, and a width of 0 sets no limit. A width of 1 takes
    // "A" and refuses "AB".
    if (def.kind == FieldKind::Text && def.width > 0 && value.toString().size() > def.width)
        throw Exception(
            QStringLiteral("Veld %1 kan ten hoogste %2 %3 bevatten")
                .arg(def.name)
                .arg(def.width)
                .arg(def.width == 1 ? QStringLiteral("teken") : QStringLiteral("tekens")));
}

void Table::requireEditing() const
{
    if (!isEditing())
        throw EngineError(
            QStringLiteral("Tabel %1 is niet in bewerk- of invoegmodus").arg(m_tableName));
}

void Table::edit()
{
    requireWritable();
    if (isEditing())
        return;
    if (rows().isEmpty()) {
        append();
        return;
    }
    // cancel puts this copy back, and storeUpdate compares with it to find the changed fields and
    // to detect a change made elsewhere.
    m_rowBeforeEdit = rows().row(m_current);
    // Reset before afterEdit runs, so values that handler sets count as changes.
    m_modified = false;
    setState(DataSetState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void Table::append()
{
    requireWritable();
    checkBrowseMode();
    ensureAllRows();
    beginNewRow(recordCount());
}

void Table::insert()
{
    requireWritable();
    checkBrowseMode();
    ensureAllRows();
    // The new row takes the current row's position and pushes that one down; in an empty table it
    // goes to 0.
    beginNewRow(std::max(m_current, 0));
}

void Table::beginNewRow(int position)
{
    TableRow row;
    row.values.resize(m_defs.size());
    // A detail row starts with the master's link value, so it belongs to the master's current row
    // without the user entering it.
    const int link = fieldIndexOf(m_masterField);
    if (m_master && link >= 0)
        row.values[link] = normalized(link, masterValue());
    editRows().insert(position, row);
    m_current = position;
    // Set without setState, so the sources hear of Insert only once the row has its initial
    // values.
    m_state = DataSetState::Insert;
    computeCalcFields(position);
    if (onNewRecord)
        onNewRecord(*this);
    // What onNewRecord filled in does not count as a change: a new row left untouched is dropped
    // by checkBrowseMode. Values set by afterInsert, which runs later, do count.
    m_modified = false;
    for (DataSource *source : m_sources)
        source->notifyStateChange();
    notifyDataChange();
    if (afterInsert)
        afterInsert(*this);
}

void Table::post()
{
    // The controls hand over their text before the row is stored. checkBrowseMode does this itself
    // and so calls postRecord directly.
    requireEditing();
    updateRecord();
    postRecord();
}

void Table::updateRecord()
{
    for (DataSource *source : m_sources)
        source->notifyUpdateData();
}

void Table::postRecord()
{
    if (beforePost)
        beforePost(*this);
    // Fail rethrows the error, Abort throws EAbort instead, and any other action stores again, so
    // a handler can mend the values and retry. When either is thrown the table stays in its
    // editing state with the typed values. beforePost lies outside the loop and runs once per
    // post.
    for (;;) {
        try {
            store();
            break;
        } catch (EngineError &error) {
            DataAction action = DataAction::Fail;
            if (onPostError)
                onPostError(*this, error, action);
            if (action == DataAction::Fail)
                throw;
            if (action == DataAction::Abort)
                throw EAbort();
        }
    }
    m_modified = false;
    setState(DataSetState::Browse);
    notifyDataChange();
    if (afterPost)
        afterPost(*this);
}

void Table::store()
{
    const Connection c = connection();
    if (m_state == DataSetState::Insert)
        storeInsert(c);
    else
        storeUpdate(c);
}

void Table::storeInsert(const Connection &c)
{
    const TableStatements::Statement insert = statements().insert(rows().row(m_current).values);
    WriteTransaction transaction(c);
    // The statement returns the row as stored, with its key. It replaces the typed row only after
    // the commit, so a failed insert leaves the typed values in place. The calculated fields are
    // then computed anew, since a row as read holds none.
    const RowList inserted = rowsOf(c, insert.text, insert.values);
    transaction.commit();
    editRows().set(m_current, inserted.row(0));
    computeCalcFields(m_current);
}

// Stores the row only while the stored one still holds what this table read when the edit
// began, so no other workstation's change is overwritten. Only the changed fields are
// written, and a row with none changed is not written at all: the disk is not touched for it.
void Table::storeUpdate(const Connection &c)
{
    const QVector<QVariant> values = rows().row(m_current).values;
    const std::optional<TableStatements::Statement> update = statements().update(m_rowBeforeEdit,
                                                                                 values);
    if (!update)
        return;
    WriteTransaction transaction(c);
    // Taken under the write lock, so nothing but this write comes between them.
    const std::optional<Connection::ChangeStamp> before = c.changeStamp(m_storedName);
    const RowList changed = written(c, *update, values);
    // Thrown before the commit, and before the cached row is touched, so the typed values remain.
    if (changed.size() != 1)
        throw changedElsewhere();
    // Read before the commit, while the write lock still holds.
    const std::optional<Connection::ChangeStamp> after = c.changeStamp(m_storedName);
    transaction.commit();
    const TableRow stored = changed.row(0);
    // The rows held are those read again would give when this write changed the one row and
    // left it where a read puts it: the next refresh need not read them.
    if (before && after && after->tableChanges == before->tableChanges + 1
        && keepsItsPlace(m_rowBeforeEdit, stored))
        m_cache.followWrite(*before, *after);
    editRows().set(m_current, stored);
    computeCalcFields(m_current);
}

RowList Table::written(const Connection &c, const TableStatements::Statement &update,
                       const QVector<QVariant> &values) const
{
    if (c.dialect().updatesReturnRows())
        return rowsOf(c, update.text, update.values);
    // Any count but one yields an empty list, which storeUpdate reports as a change made
    // elsewhere.
    if (c.execute(update.text, update.values) != 1)
        return {};
    const TableStatements::Statement read = statements().readBack(m_rowBeforeEdit, values);
    return rowsOf(c, read.text, read.values);
}

// True when the fields that choose a read's rows and order them hold the same in both.
bool Table::keepsItsPlace(const TableRow &asRead, const TableRow &stored) const
{
    if (asRead.key != stored.key)
        return false;
    const auto places = [](const QString &name, const QString &placing) {
        return name.compare(placing, Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < m_defs.size(); ++i) {
        // Null is compared separately, because a null can compare equal to an empty text or a
        // zero; going from one to the other is a change.
        if (asRead.values[i].isNull() == stored.values[i].isNull()
            && asRead.values[i] == stored.values[i])
            continue;
        const QString &name = m_defs[i].name;
        // A changed link or range field may take the row out of the read, and a changed order or
        // primary key column may move it. Other fields can change freely.
        if (places(name, m_masterField) || places(name, m_rangeField)
            || std::any_of(m_orderColumns.begin(), m_orderColumns.end(),
                           [&](const QString &c) { return places(name, c); })
            || std::any_of(m_primaryKey.begin(), m_primaryKey.end(),
                           [&](const QString &c) { return places(name, c); }))
            return false;
    }
    return true;
}

void Table::cancel()
{
    if (m_state == DataSetState::Insert) {
        editRows().remove(m_current);
        // The cursor stays at the same position, now the row the new one had pushed down. After an
        // append to three rows it goes from 3 to 2; in an empty table it becomes -1.
        m_current = std::min(m_current, recordCount() - 1);
        if (m_current < 0 && !rows().isEmpty())
            m_current = 0;
    } else if (m_state == DataSetState::Edit) {
        editRows().set(m_current, m_rowBeforeEdit);
    } else {
        return;
    }
    m_modified = false;
    setState(DataSetState::Browse);
    notifyDataChange();
}

void Table::deleteRecord()
{
    requireWritable();
    // A new row is not in the database yet, so dropping it is all there is to do, and afterDelete
    // is not called.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    // The delete statement is made from the cached row, which must hold the values as read and not
    // those being typed.
    if (m_state == DataSetState::Edit)
        cancel();
    ensureAllRows();
    if (rows().isEmpty())
        throw EngineError(QStringLiteral("Tabel %1 is leeg").arg(m_tableName));
    const Connection c = connection();
    {
        const TableStatements::Statement remove = statements().remove(rows().row(m_current));
        WriteTransaction transaction(c);
        if (c.execute(remove.text, remove.values) != 1)
            throw changedElsewhere();
        transaction.commit();
    }
    // Done only after the commit. The cursor lands on the following row, or on the new last one:
    // deleting position 2 of three rows gives 1, deleting the only row gives -1.
    editRows().remove(m_current);
    m_current = std::min(m_current, recordCount() - 1);
    notifyDataChange();
    if (afterDelete)
        afterDelete(*this);
}

void Table::checkBrowseMode()
{
    if (!isEditing())
        return;
    // Text still in a control reaches the row here and sets m_modified; testing the flag first
    // would drop it.
    updateRecord();
    if (m_modified)
        postRecord();
    else
        cancel();
}

Table::Saved Table::saved() const
{
    return {m_state, m_cache, m_current, m_modified, m_rowBeforeEdit, m_loadedMasterValue};
}

void Table::restore(const Saved &saved)
{
    m_cache = saved.cache;
    m_calcInputOfRows.reset();
    m_current = saved.current;
    m_modified = saved.modified;
    m_rowBeforeEdit = saved.rowBeforeEdit;
    m_loadedMasterValue = saved.loadedMasterValue;
    // Everything else is back in place before the sources are told, so what they read belongs to
    // the restored state.
    try {
        setState(saved.state);
        notifyDataChange();
    } catch (...) {
        // What a view or a detail makes of it cannot change what was put back.
    }
}

void Table::refresh()
{
    requireActive();
    checkBrowseMode();
    // The key is taken after checkBrowseMode, which may have stored or dropped a row and moved the
    // cursor.
    const QVariant key = m_current >= 0 ? rows().key(m_current) : QVariant();
    const int oldIndex = m_current;
    loadRows(false, true);
    // The read brought back the table's first row, while the cursor may have been on one found by
    // seekKey; that one is read again by its key.
    if (m_cache.firstRowOnly() && !key.isNull()) {
        RowList same = readRows({statements().rowKeyEquals()}, {key}, true);
        if (!same.isEmpty()) {
            editRows() = std::move(same);
            computeCalcFields(0);
        }
    }
    m_current = key.isNull() ? -1 : rowOfKey(key, oldIndex);
    // The old row is gone, so the cursor stays near its place: position 4 of five rows becomes 3
    // when four remain.
    if (m_current < 0 && !rows().isEmpty())
        m_current = std::clamp(oldIndex, 0, recordCount() - 1);
    notifyDataChange();
}

// Keys are unique: the row is looked for where it was first, as it mostly stays there.
int Table::rowOfKey(const QVariant &key, int near) const
{
    if (near >= 0 && near < rows().size() && rows().key(near) == key)
        return near;
    for (int r = 0; r < rows().size(); ++r)
        if (rows().key(r) == key)
            return r;
    return -1;
}

// Nothing is written here, as post and deleteRecord commit their own transactions; the connection
// is only asked.
bool Table::flushBuffers()
{
    if (!isActive())
        return true;
    return !connection().hasPendingWrites();
}

// ---- fields

int Table::fieldIndexOf(const QString &name) const
{
    // Callers nearly always spell the name as declared: an exact comparison is far cheaper.
    for (int i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].name == name)
            return i;
    // Reached only without an exact match, so of two names differing in case the one spelled as
    // asked wins.
    for (int i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Field *Table::findField(const QString &name)
{
    const int i = fieldIndexOf(name);
    return i < 0 ? nullptr : m_fields[i].get();
}

Field &Table::fieldByName(const QString &name)
{
    Field *f = findField(name);
    if (!f)
        throw EngineError(
            QStringLiteral("Veld niet gevonden: %1 in tabel %2").arg(name, m_tableName));
    return *f;
}

QVector<QVariant> *Table::editableValues()
{
    switch (m_state) {
    case DataSetState::Inactive:
        return nullptr;
    case DataSetState::SetKey:
        return &m_keyBuffer;
    case DataSetState::CalcFields:
        return &editRows().values(m_calcRow);
    default:
        return m_current >= 0 ? &editRows().values(m_current) : nullptr;
    }
}

QVariant Table::fieldValue(int field) const
{
    if (field < 0 || field >= m_defs.size())
        return {};
    switch (m_state) {
    case DataSetState::Inactive:
        return {};
    case DataSetState::SetKey:
        return m_keyBuffer.value(field);
    case DataSetState::CalcFields:
        return rows().value(m_calcRow, field);
    default:
        return m_current >= 0 ? rows().value(m_current, field) : QVariant();
    }
}

bool Table::hasCell(int row, int field) const
{
    const_cast<Table *>(this)->ensureAllRows();
    return row >= 0 && row < rows().size() && field >= 0 && field < m_defs.size();
}

QVariant Table::valueAt(int row, int field) const
{
    return hasCell(row, field) ? rows().value(row, field) : QVariant();
}

void Table::forEachNumber(int numberField, int textField, std::span<const QByteArrayView> texts,
                          const std::function<void(double, int)> &add) const
{
    const_cast<Table *>(this)->ensureAllRows();
    const auto declared = [this](int field) { return field >= 0 && field < m_defs.size(); };
    // An undeclared field yields no calls at all rather than an error.
    if (!declared(numberField) || !declared(textField))
        return;
    const RowList &list = rows();
    for (qsizetype row = 0; row < list.size(); ++row)
        if (const std::optional<double> number = list.number(row, numberField))
            add(*number, list.textIndex(row, textField, texts));
}

void Table::setFieldValue(int field, const QVariant &value)
{
    const FieldDef &def = m_defs[field];
    const bool calculating = m_state == DataSetState::CalcFields;
    const QVariant stored = normalized(field, value);
    // A calculation may set only calculated fields: for another, requireEditing throws, as
    // CalcFields is not an editing state. Key values skip these checks. Otherwise the table must
    // be in Edit or Insert, which also ensures that editableValues has a row to return.
    if (calculating ? !def.calculated : m_state != DataSetState::SetKey) {
        requireEditing();
        if (def.kind == FieldKind::AutoIncrement)
            throw EngineError(QStringLiteral("Veld %1 kan niet worden gewijzigd").arg(def.name));
        requireWithinWidth(def, stored);
    }
    (*editableValues())[field] = stored;
    if (calculating || m_state == DataSetState::SetKey)
        return;
    m_modified = true;
    // Computed before the sources are told, so they read calculated values that match the new one.
    computeCalcFields(m_current);
    notifyDataChange(m_fields[field].get());
}

// ---- notification

void Table::attachDataSource(DataSource *source)
{
    // A source is listed once, so attaching it again does not make it hear of each change twice.
    if (!m_sources.contains(source))
        m_sources.append(source);
}

void Table::detachDataSource(DataSource *source)
{
    m_sources.removeAll(source);
}

void Table::setState(DataSetState state)
{
    // Setting the state already held tells nobody.
    if (m_state == state)
        return;
    m_state = state;
    for (DataSource *source : m_sources)
        source->notifyStateChange();
}

// Without a field the news concerns the rows or the cursor as a whole; setFieldValue passes the
// one field it set.
void Table::notifyDataChange(Field *field)
{
    for (DataSource *source : m_sources)
        source->notifyDataChange(field);
}
