#include "platform/db/ConnectionRegistry.h"

#include "platform/db/EngineError.h"
#include "platform/db/OpenConnection.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>

namespace {

using Connections = QHash<QString, std::shared_ptr<OpenConnection>>;

// Its driver goes first: what it keeps prepared is released before Qt closes the connection.
void close(OpenConnection &connection)
{
    connection.driver.reset();
    QSqlDatabase::database(connection.name, false).close();
    QSqlDatabase::removeDatabase(connection.name);
}

void closeConnections(Connections &connections)
{
    for (const std::shared_ptr<OpenConnection> &connection : std::as_const(connections))
        close(*connection);
    connections.clear();
}

void closeAtApplicationEnd();

// They close when the application object goes (Qt SQL's own registry is gone by the time
// static objects are destroyed at exit), or when this copy of the engine is unloaded while
// the application object lives on.
struct OpenConnections
{
    ~OpenConnections()
    {
        qRemovePostRoutine(closeAtApplicationEnd);
        if (QCoreApplication::instance())
            closeConnections(byName);
    }
    Connections byName;
};

Connections &openConnections()
{
    static OpenConnections connections;
    return connections.byName;
}

void closeAtApplicationEnd()
{
    closeConnections(openConnections());
}

// Once for every application object: its end runs the routine once, then forgets it.
void closeWithApplication()
{
    qRemovePostRoutine(closeAtApplicationEnd);
    qAddPostRoutine(closeAtApplicationEnd);
}

// Named after this copy of the engine too: a host may hold another copy in its own process.
QString connectionNameFor(const QString &alias)
{
    return QStringLiteral("zyl-engine:%1:%2")
        .arg(alias.toUpper())
        .arg(reinterpret_cast<quintptr>(&openConnections), 0, 16);
}

std::shared_ptr<OpenConnection> opened(const QString &alias, const QString &name)
{
    const std::optional<AliasInfo> info = AliasFile::find(alias);
    if (!info)
        throw EngineError(QStringLiteral("Onbekende alias: %1").arg(alias));
    const std::optional<SqlDialect> dialect = SqlDialect::named(info->driver);
    if (!dialect)
        throw EngineError(
            QStringLiteral("Alias %1: onbekend stuurprogramma %2").arg(alias, info->driver));
    auto connection = std::make_shared<OpenConnection>(
        OpenConnection{*info, name, *dialect, {}, nullptr});
    connection->driver = ConnectionDriver::open(*info, name, dialect->driver(),
                                                connection->catalogue);
    return connection;
}

} // namespace

std::shared_ptr<OpenConnection> ConnectionRegistry::connectionFor(const QString &alias)
{
    const QString name = connectionNameFor(alias);
    Connections &connections = openConnections();
    const auto found = connections.find(name);
    if (found != connections.end()) {
        if (QSqlDatabase::contains(name) && !(*found)->driver->isBroken())
            return *found;
        close(**found);
        connections.erase(found);
    }
    std::shared_ptr<OpenConnection> connection = opened(alias, name);
    connections.insert(name, connection);
    closeWithApplication();
    return connection;
}

void ConnectionRegistry::closeAll()
{
    closeConnections(openConnections());
}
