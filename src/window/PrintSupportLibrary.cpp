#include "window/PrintSupportLibrary.h"

#include <QDir>
#include <QLibrary>
#include <QLibraryInfo>

QString PrintSupportLibrary::load()
{
#ifdef _WIN32
    return {};
#else
    // The one beside the Qt libraries the process runs with.
    QLibrary library(QDir(QLibraryInfo::path(QLibraryInfo::LibrariesPath))
                         .filePath(QStringLiteral("libQt6PrintSupport.so.6")));
    library.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    return library.load() ? QString() : library.errorString();
#endif
}
