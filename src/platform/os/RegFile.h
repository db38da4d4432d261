#pragma once

#include "platform/os/RegValue.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <optional>

// The current user's hive read from a registry export file (.reg): "REGEDIT4" in the local
// 8-bit code page, or "Windows Registry Editor Version 5.00" in UTF-16LE with a byte-order
// mark (UTF-8 accepted too). Only keys under HKEY_CURRENT_USER are kept. A line that cannot
// be read is skipped. The file is only ever read.
class RegFile
{
public:
    // Values of one key by lower-case name; the default value has the empty name.
    using Values = QHash<QString, RegValue>;

    static RegFile parse(const QByteArray &bytes);
    // An empty hive when the file is missing or unreadable.
    static RegFile load(const QString &path);
    // $ZYL_HKCU, else <user config>/Zyl/HKCU.reg.
    static QString location();

    // The key at a path from the hive's root ("\Software\..."), matched without regard to
    // case; nullptr when the hive has no such key.
    const Values *key(const QString &path) const;

private:
    // A key with its values and its subkeys by lower-case name: a path is stored once, one
    // name per level, and deleting a key frees its subtree at once.
    struct Key
    {
        Key() = default;
        Key(const Key &) = delete;
        Key &operator=(const Key &) = delete;
        ~Key();
        Values values;
        std::map<QString, std::unique_ptr<Key>> subkeys;
    };

    static QString normalizedPath(QString path);
    void readLine(const QString &line);
    void readKeyLine(const QString &line);
    void readValueLine(const QString &line);
    Key *findKey(const QString &path) const;
    // Writing a key creates the keys above it, as the registry does.
    Key *addKey(const QString &path);
    void deleteKey(const QString &path);

    // The hive's root always exists.
    std::unique_ptr<Key> m_root = std::make_unique<Key>();
    // The key that value lines go to; none after a key of another hive or a broken key line.
    Key *m_current = nullptr;
};
