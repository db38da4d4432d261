#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// An accessor on the current user's hive (HKEY_CURRENT_USER) that asks for read and write
// rights on the keys it opens but never writes. On Windows the registry itself; elsewhere
// the .reg file at RegFile::location(), read afresh on every openKey unless a Snapshot lives.
class Registry
{
public:
    // While one lives, the .reg file is read once and every key opened reads what was read
    // then; the Windows registry is read as it is.
    class Snapshot
    {
    public:
        Snapshot();
        ~Snapshot();
        Snapshot(const Snapshot &) = delete;
        Snapshot &operator=(const Snapshot &) = delete;

    private:
        struct Hive;
        std::unique_ptr<Hive> m_hive;
    };

    Registry();
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    // Opens a key by its path from the hive's root without creating it; false when it is
    // missing or cannot be opened with the rights asked for.
    bool openKey(const QString &key);
    bool valueExists(const QString &valueName) const;
    // The value as a 32-bit integer; ERegistryException when its data is longer than four
    // bytes or its type is not a 32-bit integer.
    qint32 readInteger(const QString &valueName) const;
    void closeKey();

private:
    struct OpenKey;
    std::unique_ptr<OpenKey> m_key;
};
