#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSetState.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDef.h"
#include "platform/db/RowCache.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/TableRow.h"
#include "platform/db/TableStatements.h"

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// A table of an alias's database as the module sees it: its declared fields, the rows of
// the master's current row when linked, a cursor, and the editing states and events the
// module's handlers hang off.
class Table : public QObject
{
    Q_OBJECT
public:
    explicit Table(QObject *parent = nullptr);
    ~Table() override;

    // Set up; take effect at the next open.
    void setDatabaseName(const QString &alias);
    const QString &databaseName() const { return m_alias; }
    void setTableName(const QString &name);
    const QString &tableName() const { return m_tableName; }
    void setFieldDefs(const QList<FieldDef> &defs);
    // On an open table these re-read the rows at once.
    void setIndexName(const QString &name);
    const QString &indexName() const { return m_indexName; }
    void setMasterSource(DataSource *master);
    DataSource *masterSource() const { return m_master; }
    // Told by the master source: re-reads when the master's current row moved; throws
    // EngineError.
    void masterChanged();
    void setMasterFields(const QString &field);
    // A read-only table refuses edit, append, insert and delete.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // Restricts the rows to those whose field holds the value; re-reads an open table.
    void setRange(const QString &field, const QVariant &value);
    const QString &masterFields() const { return m_masterField; }

    // Opening fails with an EngineError naming the missing table, field or index.
    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }
    // A row is being edited or inserted.
    bool isEditing() const
    {
        return m_state == DataSetState::Edit || m_state == DataSetState::Insert;
    }
    bool isModified() const { return m_modified; }

    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    bool isEmpty() const { return m_cache.rows().isEmpty(); }
    int recordCount() const;
    // False while only the first row of an unrestricted table is read: the getters below
    // then read the rest first, which painting must not make them do.
    bool hasAllRows() const { return !m_cache.firstRowOnly(); }
    int recNo() const;

    // Search by key: the key fields are those of the index set, else the primary key.
    void setKey();
    bool gotoKey();
    bool findKey(const QVariantList &values);

    void edit();
    void append();
    void insert();
    void post();
    void cancel();
    void deleteRecord();
    void refresh();
    // Confirms that nothing of the table's changes is left pending on the connection.
    bool flushBuffers();
    // Posts a pending row when a field changed, drops it when none did.
    void checkBrowseMode();
    // Has the data controls put what is typed into them into the row being edited.
    void updateRecord();

    // The rows, the cursor and the editing state as they stand, to be put back once the
    // writes made since were rolled back. Cheap: it shares the blocks of rows read and keeps
    // of its own only the rows changed since they were read.
    struct Saved
    {
        DataSetState state;
        RowCache cache;
        int current;
        bool modified;
        TableRow rowBeforeEdit;
        QVariant loadedMasterValue;
    };
    Saved saved() const;
    // Puts them back and tells the data sources; never throws.
    void restore(const Saved &saved);

    Field &fieldByName(const QString &name);
    Field *findField(const QString &name);
    const std::vector<std::unique_ptr<Field>> &fields() const { return m_fields; }
    // The value of field `field` in row `row`, for views that paint any row.
    QVariant valueAt(int row, int field) const;
    // For sums over all rows, in one pass: `add(number, text)` for each row whose
    // `numberField` holds a number (read as a double), `text` the index in `texts` (UTF-8) of
    // the one its `textField` reads as, -1 for none (a null is no text).
    void forEachNumber(int numberField, int textField, std::span<const QByteArrayView> texts,
                       const std::function<void(double, int)> &add) const;

    std::function<void(Table &)> onNewRecord;
    std::function<void(Table &)> beforePost;
    std::function<void(Table &)> afterPost;
    std::function<void(Table &)> afterInsert;
    std::function<void(Table &)> afterEdit;
    std::function<void(Table &)> afterDelete;
    std::function<void(Table &)> onCalcFields;
    // What the calculated fields read outside their row. While it gives the same, a read that
    // keeps its rows keeps their calculated fields; without it they are computed at each read.
    std::function<QVariant()> calcInput;
    std::function<void(Table &, EngineError &, DataAction &)> onPostError;

    // Used by Field and DataSource.
    QVariant fieldValue(int field) const;
    void setFieldValue(int field, const QVariant &value);
    void attachDataSource(DataSource *source);
    void detachDataSource(DataSource *source);

private:
    // The alias's connection, kept while it stays usable or until the alias changes.
    Connection connection() const;
    // Returns the data version read for it (see Connection::checkSchema).
    std::optional<qint64> checkStructure(const Connection &c);
    void checkColumns(const SqlDialect &dialect, const QList<StoredColumn> &columns) const;
    // A table restricted by neither a master nor a range reads only its first row at first;
    // the other rows are read when something needs them, and a key search seeks.
    // With `unlessUnchanged`, rows read in full are kept when reading them again would give
    // the same rows. `dataVersion`: read just before, by the structure check.
    void loadRows(bool all = false, bool unlessUnchanged = false,
                  std::optional<qint64> dataVersion = std::nullopt);
    // The conditions of a read of the rows (the link to the master's row, the range) and the
    // values they are read with.
    struct ReadKey
    {
        bool linked;
        QString masterField;
        QString rangeField;
        QStringList conditions;
        QVariantList values;
    };
    const ReadKey &readKey(bool linked, const QVariant &master);
    void ensureAllRows();
    // All rows read; true when the row and the field exist.
    bool hasCell(int row, int field) const;
    // `held`: rows already held, whose storage equal rows read again share.
    RowList readRows(const QStringList &conditions, const QVariantList &values, bool firstOnly,
                     const RowList *held = nullptr) const;
    // The rows a statement returns: the row key, then the stored fields.
    RowList rowsOf(const Connection &c, const QString &sql, const QVariantList &values,
                   const RowList *held = nullptr) const;
    bool seekKey(const QList<int> &fields, const QVariantList &values);
    QVariant masterValue() const;
    QVariant normalized(int field, const QVariant &value) const;
    // Made when the structure was checked.
    const TableStatements &statements() const { return *m_statements; }
    RowList &editRows() { return m_cache.rows(); }
    const RowList &rows() const { return m_cache.rows(); }
    EngineError changedElsewhere() const;
    void computeCalcFields(int row);
    // Every row's, unless the rows were kept and calcInput gives what they were computed with.
    void computeAllCalcFields(bool rowsKept);
    void postRecord();
    void store();
    void storeInsert(const Connection &c);
    void storeUpdate(const Connection &c);
    // The row an update of the row being edited to `values` changed, as stored: none when it
    // changed none.
    RowList written(const Connection &c, const TableStatements::Statement &update,
                    const QVector<QVariant> &values) const;
    bool keepsItsPlace(const TableRow &asRead, const TableRow &stored) const;
    // The row with the key, -1 when none has it; `near` is where to look first.
    int rowOfKey(const QVariant &key, int near) const;
    void beginNewRow(int position);
    void requireActive() const;
    void requireEditing() const;
    static void requireWithinWidth(const FieldDef &def, const QVariant &value);
    void setState(DataSetState state);
    void notifyDataChange(Field *field = nullptr);
    void reload();
    void requireWritable() const;
    // The values the fields write: the key being searched for, the row being calculated, else
    // the current row (given storage of its own); nullptr when there is none. fieldValue reads
    // the same.
    QVector<QVariant> *editableValues();
    int fieldIndexOf(const QString &name) const;
    QList<int> keyFields() const;

    QString m_alias;
    mutable std::optional<Connection> m_connection;
    QString m_tableName;
    QString m_storedName;
    std::optional<TableStatements> m_statements;
    QString m_indexName;
    QString m_masterField;
    QStringList m_orderColumns;
    QStringList m_primaryKey;
    // The connection's lookup generation that the structure was last checked against; 0
    // when the table's name, fields, index or alias changed since.
    quint64 m_checkedLookups = 0;
    QList<FieldDef> m_defs;
    std::vector<std::unique_ptr<Field>> m_fields;
    QPointer<DataSource> m_master;
    QList<DataSource *> m_sources;

    DataSetState m_state = DataSetState::Inactive;
    RowCache m_cache;
    int m_current = -1;
    bool m_modified = false;
    TableRow m_rowBeforeEdit;
    QVector<QVariant> m_keyBuffer;
    int m_calcRow = -1;
    // What calcInput gave when every row's calculated fields were last computed; reset when
    // any row's are computed again or the rows are put back.
    std::optional<QVariant> m_calcInputOfRows;
    QVariant m_loadedMasterValue;
    std::optional<ReadKey> m_readKey; // made again with the statements
    bool m_readOnly = false;
    QString m_rangeField;
    QVariant m_rangeValue;
};
