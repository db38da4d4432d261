#pragma once

#include <libpq-fe.h>

// The two libpq calls the engine makes on the handle of Qt's PostgreSQL driver, found in the
// libpq that the driver has loaded. The library is not linked: it and its SSL, Kerberos and
// LDAP libraries would otherwise load with every call of the module, SQLite ones included.
class LibPq
{
public:
    // CONNECTION_BAD when the handle is null or libpq is not loaded.
    static ConnStatusType status(const PGconn *connection);
    // PQTRANS_UNKNOWN when the handle is null or libpq is not loaded.
    static PGTransactionStatusType transactionStatus(const PGconn *connection);
};
