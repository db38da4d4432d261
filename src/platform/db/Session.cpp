/*
 * Keeps one directory string for the whole process, created on first use and null until set.
 */
#include "platform/db/Session.h"

namespace {
QString &controlDirectory()
{
    static QString directory;
    return directory;
}
} // namespace

void Session::setNetworkControlDirectory(const QString &directory)
{
    controlDirectory() = directory;
}

QString Session::networkControlDirectory()
{
    return controlDirectory();
}
