/*
 * Runs SQL text on a raw SQLite handle: run() finds or prepares the statement, binds the values,
 * steps it and resets it for the next use. Statements are owned by the hash, while the small array
 * in front of it only borrows them, so a statement must leave both before it is finalized. A
 * failed step drops its statement, and a damage code also sets a flag that stays set.
 */
#include "platform/db/SqliteStatements.h"

#include "platform/db/ConnectionDriver.h"
#include "platform/db/DatabaseOpener.h"
#include "platform/db/EngineCause.h"
#include "platform/db/SqliteResultRow.h"

#include <sqlite3.h>

namespace {

// A null value as Qt's SQLite driver takes it: a null text or byte array included.
bool holdsNull(const QVariant &value)
{
    // In Qt 6 a QVariant holding a null QString or QByteArray is not itself null, so these two are
    // asked directly.
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    default:
        return value.isNull();
    }
}

// Binds a value the way Qt's SQLite driver binds it.
int bindSqlite(sqlite3_stmt *statement, int position, const QVariant &value)
{
    if (holdsNull(value))
        return sqlite3_bind_null(statement, position);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLite must copy the bytes here, since the local array is gone before the statement is
        // stepped.
        return sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, position, text.constData(), int(text.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

// Extended codes included (SQLITE_CORRUPT_INDEX and the like).
bool isDamage(int rc)
{
    // The low byte is the primary code: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff gives 11,
    // SQLITE_CORRUPT.
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

} // namespace

SqliteStatements::SqliteStatements(sqlite3 *db, const QString &aliasName)
    : m_db(db)
    , m_aliasName(aliasName)
{
}

SqliteStatements::~SqliteStatements()
{
    // Finalizes through the hash alone, as the recent entries point to the same statements. The
    // handle must still be open.
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
}

sqlite3_stmt *SqliteStatements::prepared(const QString &sql)
{
    // The slot comes from the text's address: 0x1230 shifted by 4 is 291, and 291 % 64 is slot 35.
    // Another text landing there simply replaces the entry.
    Recent &recent = m_recent[(reinterpret_cast<quintptr>(sql.constData()) >> 4) % m_recent.size()];
    if (recent.statement && recent.sql.constData() == sql.constData()
        && recent.sql.size() == sql.size())
        return recent.statement;
    // Looking up a new text inserts a null entry, which the prepare below fills through this
    // reference. Each failure path therefore removes the entry again.
    sqlite3_stmt *&statement = m_statements[sql];
    if (statement) {
        recent = {sql, statement};
        return statement;
    }
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, &tail);
    // The tail is what follows the first statement: "SELECT 1; " leaves only a space and passes,
    // "SELECT 1; SELECT 2" is refused.
    if (rc == SQLITE_OK && !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        m_statements.remove(sql);
        throw EngineError(
            EngineCause::sqlite(SQLITE_ERROR,
                                QStringLiteral("Unable to execute multiple statements at a time")));
    }
    if (rc != SQLITE_OK) {
        const EngineError error = failure(rc);
        m_statements.remove(sql);
        throw error;
    }
    recent = {sql, statement};
    return statement;
}

void SqliteStatements::forget(const QString &sql, sqlite3_stmt *statement)
{
    // Equal texts in different storage can fill several slots with one statement, so all slots are
    // searched.
    for (Recent &recent : m_recent)
        if (recent.statement == statement)
            recent = Recent();
    m_statements.remove(sql);
    sqlite3_finalize(statement);
}

// SQLite's own message names the cause; Qt's words for the step that failed add nothing.
EngineError SqliteStatements::failure(int rc)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (!isDamage(rc))
        return EngineError(EngineCause::sqlite(rc, text));
    m_foundDamage = true;
    return DatabaseOpener::notOpened(m_aliasName, text);
}

int SqliteStatements::run(const QString &sql, const QVariantList &values,
                          const ResultRowReader *reader)
{
    sqlite3_stmt *statement = prepared(sql);
    // Bindings survive a reset, so an exact count ensures that no parameter keeps a value from an
    // earlier run.
    if (sqlite3_bind_parameter_count(statement) != values.size())
        throw EngineError(
            EngineCause::sqlite(SQLITE_RANGE, QStringLiteral("Parameter count mismatch")));
    for (int i = 0; i < values.size(); ++i)
        bindSqlite(statement, i + 1, values[i]);
    ConnectionDriver::countStatement();
    const SqliteResultRow row(statement);
    int rc = SQLITE_ROW;
    try {
        // Without a reader the loop ends after one step, even on a row. A reader must not run the
        // same text, as it would get this very statement in mid-step.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW && reader)
            (*reader)(row);
    } catch (...) {
        sqlite3_reset(statement);
        throw;
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        // The message is taken before forget(), because finalizing can change what the handle
        // reports.
        const EngineError error = failure(rc);
        forget(sql, statement);
        throw error;
    }
    sqlite3_reset(statement);
    return sqlite3_changes(m_db);
}
