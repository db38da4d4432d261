#pragma once

#include "platform/Exception.h"

// A text that does not convert into the value a field or a setting needs.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};
