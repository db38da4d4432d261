/*
 * Runs a statement of the local SQL on an alias's connection, with values set by parameter name.
 * execSQL() opens a write transaction, checks the schema, has the statement translated and binds
 * the values in placeholder order. Parsed statements are kept by their text, and a translation is
 * renewed once the connection's lookup generation differs from the one it was made under.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/EngineError.h"
#include "platform/db/WriteTransaction.h"

Query::Query(QObject *parent)
    : QObject(parent)
{
}

void Query::setDatabaseName(const QString &alias)
{
    m_alias = alias;
    m_connection.reset();
}

const Connection &Query::connection()
{
    // A connection no longer usable is replaced here, so callers ask anew instead of keeping the
    // reference.
    if (!m_connection || !m_connection->isUsable())
        m_connection = Connection::forAlias(m_alias);
    return *m_connection;
}

namespace {

constexpr qsizetype recentStatements = 4;

} // namespace

// Callers set the same few statements' lines anew before each run: comparing the lines costs
// less than joining and hashing them.
Query::Statement &Query::statement()
{
    for (const Recent &recent : std::as_const(m_recent))
        if (recent.lines == m_lines)
            return *recent.statement;
    const QString current = text();
    auto found = m_statements.find(current);
    if (found == m_statements.end())
        found = m_statements.insert(current, std::make_shared<Statement>(
                                                 Statement{LocalSql::parse(current), {}, 0}));
    // Only the shortcut by lines is dropped; the parsed statement stays in m_statements.
    if (m_recent.size() == recentStatements)
        m_recent.removeFirst();
    m_recent.append({m_lines, *found});
    return **found;
}

const TranslatedSql &Query::translated(const Connection &connection)
{
    Statement &current = statement();
    if (current.lookups == connection.lookupGeneration())
        return current.translated;
    current.translated = current.parsed.translated([&](const QString &name) {
        const std::optional<QString> stored = connection.storedTableName(name);
        if (!stored)
            throw EngineError(QStringLiteral("Tabel niet gevonden: %1").arg(name));
        return *stored;
    });
    // Noted only after all names were found: when a table is missing, the throw leaves the old
    // number and the next call looks the names up again.
    current.lookups = connection.lookupGeneration();
    return current.translated;
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // Names are compared and kept in upper case, as the parser gives them, so "id" sets :Id.
    if (!parsed().parameters.contains(name.toUpper()))
        throw EngineError(QStringLiteral("Parameter %1 niet gevonden").arg(name));
    m_params.insert(name.toUpper(), value);
}

void Query::execSQL()
{
    const Connection connection = this->connection();
    // Checked under the write lock: the structure cannot change before the statement runs,
    // and the data version read there holds for the rest of the transaction.
    WriteTransaction transaction(connection);
    // Comes before the translation, so that the table names are looked up after the check.
    connection.checkSchema();
    const TranslatedSql &translated = this->translated(connection);
    QVariantList values;
    for (const QString &name : translated.parameters) {
        // A parameter set to null is present and gets bound; one never set is an error.
        if (!m_params.contains(name))
            throw EngineError(QStringLiteral("Parameter %1 heeft geen waarde").arg(name));
        values.append(m_params.value(name));
    }
    connection.execute(translated.sql, values);
    // Reached only when all went well; an exception above leaves the transaction without its
    // commit.
    transaction.commit();
}
