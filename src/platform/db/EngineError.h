#pragma once

#include "platform/Exception.h"

// Every failing operation of the storage engine raises this, with the engine's own text.
class EngineError : public Exception
{
public:
    using Exception::Exception;
};
