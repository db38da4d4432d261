/*
 * Cuts one trailing ".db" off; names without it pass unchanged.
 */
#include "platform/db/TableName.h"

QString TableName::stored(const QString &systemName)
{
    QString name = systemName;
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        name.chop(3);
    return name;
}
