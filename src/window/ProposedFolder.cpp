/*
 * Checks the documents path on disk, since writableLocation can name a folder that does not exist.
 */
#include "window/ProposedFolder.h"

#include <QDir>
#include <QStandardPaths>

QString ProposedFolder::documentsOrHome()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}
