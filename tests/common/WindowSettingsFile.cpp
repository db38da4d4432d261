/*
 * Writes window settings as a REGEDIT4 text file, with CRLF line ends and Latin-1 values, and
 * formats the number lines for it.
 */
#include "WindowSettingsFile.h"

#include <QFile>

bool WindowSettingsFile::write(const QString &path, const QStringList &values)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zyl\\Z2008\\WindowInfo]\r\n");
    for (const QString &value : values)
        file.write((value + QStringLiteral("\r\n")).toLatin1());
    return true;
}

QString WindowSettingsFile::dword(const char *name, qint32 value)
{
    // The unsigned cast writes negatives in two's complement: -8 becomes fffffff8.
    return QStringLiteral("\"%1\"=dword:%2")
        .arg(QLatin1String(name))
        .arg(static_cast<quint32>(value), 8, 16, QLatin1Char('0'));
}
