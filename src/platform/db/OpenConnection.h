#pragma once

#include "platform/db/AliasFile.h"
#include "platform/db/Catalogue.h"
#include "platform/db/ConnectionDriver.h"
#include "platform/db/SqlDialect.h"

#include <QString>
#include <memory>

// One connection the engine opened under a name of its own, shared by the Connection
// objects of it. Its driver goes when it closes.
struct OpenConnection
{
    AliasInfo alias;
    QString name;
    SqlDialect dialect;
    Catalogue catalogue;
    std::unique_ptr<ConnectionDriver> driver; // null once closed
    bool inTransaction = false;               // a Transaction is open
};
