#pragma once

#include "platform/Exception.h"

// A number outside the range of the type it is stored in.
class ERangeError : public Exception
{
public:
    ERangeError()
        : Exception(QStringLiteral("Range check error"))
    {
    }
};
