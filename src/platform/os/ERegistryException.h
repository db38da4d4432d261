#pragma once

#include "platform/Exception.h"

// The registry's error, raised when a stored value cannot be read as the type asked for.
class ERegistryException : public Exception
{
public:
    using Exception::Exception;

    static ERegistryException failedToGetData(const QString &valueName)
    {
        return ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(valueName));
    }
    static ERegistryException invalidDataType(const QString &valueName)
    {
        return ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(valueName));
    }
};
