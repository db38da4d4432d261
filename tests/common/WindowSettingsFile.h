#pragma once

#include <QString>
#include <QStringList>

// The window settings of the current user's hive, as a .reg file: lines such as
// "Left"=dword:0000012c under the module's WindowInfo key.
namespace WindowSettingsFile {

bool write(const QString &path, const QStringList &values);
QString dword(const char *name, qint32 value);

} // namespace WindowSettingsFile
