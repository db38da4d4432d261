#pragma once

#include "platform/os/RegValue.h"

#include <QByteArray>
#include <QHash>
#include <QString>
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
    static QString normalizedPath(QString path);
    void readLine(const QString &line);
    void readKeyLine(const QString &line);
    void readValueLine(const QString &line);
    void addKey(const QString &path);
    void deleteKey(const QString &path);

    // The hive's root always exists.
    QHash<QString, Values> m_keys{{QString(), Values()}};
    // The key that value lines go to; none after a key of another hive or a broken key line.
    std::optional<QString> m_current;
};
