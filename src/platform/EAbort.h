#pragma once

#include "platform/Exception.h"

// The silent abort: ends an operation without anything being shown.
class EAbort : public Exception
{
public:
    EAbort()
        : Exception(QStringLiteral("Operation aborted"))
    {
    }
};
