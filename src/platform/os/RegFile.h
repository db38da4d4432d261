#pragma once

#include "platform/os/RegValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <map>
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
    // Keys by their path below the hive's root, lower case, in UTF-8: a key's subkeys follow
    // it in this order, so a deletion erases one run. The keys above a stored key exist
    // without an entry of their own, so a deep key costs the length of its path once.
    using Keys = std::map<QByteArray, Values>;

    static QByteArray normalizedPath(QByteArrayView path);
    void readKeyLine(QByteArrayView line);
    void readValueLine(const QString &line);
    const Values *findKey(const QByteArray &path) const;
    bool hasSubkeys(const QByteArray &path) const;
    void deleteKey(const QByteArray &path);

    // The hive's root always exists.
    Keys m_keys{{QByteArray(), Values()}};
    // The key that value lines go to; none after a key of another hive or a broken key line.
    Values *m_current = nullptr;
};
