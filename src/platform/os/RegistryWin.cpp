/*
 * Passes the registry calls on to the Windows API. The open key's handle lives in m_key, so a null
 * m_key means closed, and closeKey must run before m_key is replaced, since OpenKey does not close
 * its handle.
 */
#include "platform/os/ERegistryException.h"
#include "platform/os/Registry.h"

#include <windows.h>

struct Registry::OpenKey
{
    HKEY handle = nullptr;
};

namespace {
const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}
} // namespace

// Empty, but it must be a complete type where the unique_ptr destroys it.
struct Registry::Snapshot::Hive
{
};

Registry::Snapshot::Snapshot() = default;

Registry::Snapshot::~Snapshot() = default;

Registry::Registry() = default;

Registry::~Registry()
{
    closeKey();
}

bool Registry::openKey(const QString &key)
{
    closeKey();
    // RegOpenKeyExW wants a path relative to the hive: \Software\X becomes Software\X.
    QString path = key;
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(path), 0, KEY_READ | KEY_WRITE, &handle)
        != ERROR_SUCCESS)
        return false;
    m_key = std::make_unique<OpenKey>(OpenKey{handle});
    return true;
}

bool Registry::valueExists(const QString &valueName) const
{
    return m_key
           && RegQueryValueExW(m_key->handle, wide(valueName), nullptr, nullptr, nullptr, nullptr)
                  == ERROR_SUCCESS;
}

qint32 Registry::readInteger(const QString &valueName) const
{
    DWORD type = REG_NONE;
    DWORD number = 0;
    // Tells the query that the buffer holds four bytes. Longer data makes it fail, which ends in
    // failedToGetData before the type is checked.
    DWORD size = sizeof number;
    if (!m_key
        || RegQueryValueExW(m_key->handle, wide(valueName), nullptr, &type,
                            reinterpret_cast<BYTE *>(&number), &size)
               != ERROR_SUCCESS)
        throw ERegistryException::failedToGetData(valueName);
    if (type != REG_DWORD)
        throw ERegistryException::invalidDataType(valueName);
    return static_cast<qint32>(number);
}

void Registry::closeKey()
{
    if (m_key)
        RegCloseKey(m_key->handle);
    m_key.reset();
}
