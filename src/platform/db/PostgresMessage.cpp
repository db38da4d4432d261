/*
 * Takes the first line of the server's text and strips a leading ERROR: or FATAL:, falling back on
 * Qt's own text when nothing is left.
 */
#include "platform/db/PostgresMessage.h"

#include <QSqlError>

#include <cstring>

QString PostgresMessage::of(const QSqlError &error)
{
    QString text = error.databaseText().section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const char *severity : {"ERROR:", "FATAL:"})
        if (text.startsWith(QLatin1String(severity)))
            text = text.mid(int(std::strlen(severity))).trimmed();
    return text.isEmpty() ? error.text() : text;
}
