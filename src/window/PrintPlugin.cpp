#include "window/PrintPlugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace {

// The folder of the library (or program) this is linked into, whatever the working folder.
QString ownFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

} // namespace

PrintFunction PrintPlugin::load(QString &failure)
{
    QLibrary library(QDir(ownFolder()).filePath(QStringLiteral("libGiftenPrint.so")));
    const auto print = reinterpret_cast<PrintFunction>(library.resolve("giftenPrint"));
    if (!print)
        failure = library.errorString();
    return print;
}
