#pragma once

#include <QString>
#include <QtGlobal>

// A 32-bit integer value (REG_DWORD) of the current user's hive. key is a path from the
// hive's root ("\Software\..."). A missing key or value gives defaultValue; a value of
// another type raises ERegistryException: "Failed to get data for '<name>'" when its data
// is longer than four bytes, else "Invalid data type for '<name>'".
qint32 ReadRegInteger(const QString &key, const QString &valueName, qint32 defaultValue);

// value as a 16-bit signed integer, as a setting such as "TabHeight" needs; ERangeError
// ("Range check error") outside -32768 to 32767.
qint16 RangeCheckedSmallInt(qint32 value);
