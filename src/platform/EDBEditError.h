#pragma once

#include "platform/Exception.h"

// Input that does not fit the edit mask of a data control.
class EDBEditError : public Exception
{
public:
    using Exception::Exception;
};
