#pragma once

#include "platform/Exception.h"

// An integer result outside the range of its type.
class EIntOverflow : public Exception
{
public:
    EIntOverflow()
        : Exception(QStringLiteral("Integer overflow"))
    {
    }
};
