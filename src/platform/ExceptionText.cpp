/*
 * Picks the text by the error's dynamic type, so derived errors match too.
 */
#include "platform/ExceptionText.h"

#include "platform/Exception.h"

QString exceptionText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}
