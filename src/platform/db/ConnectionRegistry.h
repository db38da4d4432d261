#pragma once

#include <QString>
#include <memory>

struct OpenConnection;

// The connections this copy of the engine opened, one per alias, each under a name of its
// own (never Qt's default connection, which a host may use). They close on closeAll, when
// the application object goes, or when this copy of the engine is unloaded.
class ConnectionRegistry
{
public:
    // The alias's open connection, opened (anew, when the server ended it) on first use.
    // Throws EngineError for an unknown alias or driver and when opening fails.
    static std::shared_ptr<OpenConnection> connectionFor(const QString &alias);
    static void closeAll();
};
