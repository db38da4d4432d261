/*
 * Reads integer settings with a fallback and narrows them to 16 bits on request.
 */
#include "support/RegistrySettings.h"

#include "platform/os/Registry.h"
#include "support/ERangeError.h"

#include <limits>

qint32 ReadRegInteger(const QString &key, const QString &valueName, qint32 defaultValue)
{
    Registry registry;
    if (!registry.openKey(key))
        return defaultValue;
    // Existence is tested first, so that a missing value gives the default instead of reaching
    // readInteger.
    const qint32 result = registry.valueExists(valueName) ? registry.readInteger(valueName)
                                                          : defaultValue;
    registry.closeKey();
    return result;
}

qint16 RangeCheckedSmallInt(qint32 value)
{
    // Must precede the cast, which would turn 40000 into -25536.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw ERangeError();
    return static_cast<qint16>(value);
}
