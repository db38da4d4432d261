/*
 * Finds the shared library, resolves its entry by name and passes calls on to it through
 * EntryCall. Check isLoaded before the first call, since call uses the entry without testing it.
 */
#include "GiftenLibrary.h"

#include "EntryCall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

#ifdef Q_OS_WIN
const char *const libraryFile = "Giften.dll";
#else
const char *const libraryFile = "libGiften.so";
#endif

// Beside the host program when installed there, else where the build put it.
QString libraryBaseName()
{
    const QDir beside(QCoreApplication::applicationDirPath());
    const QString dir = QFileInfo::exists(beside.filePath(QLatin1String(libraryFile)))
                            ? beside.path()
                            : QStringLiteral(GIFTEN_LIBRARY_DIR);
    // The bare name is enough: QLibrary adds the platform's prefix and suffix itself.
    return QDir(dir).filePath(QStringLiteral("Giften"));
}

} // namespace

GiftenLibrary::GiftenLibrary()
    : m_library(libraryBaseName())
{
    m_entry = m_library.resolve("GetPga_Giften");
}

int GiftenLibrary::call(int role, int taxpayerId, QWidget &hostWindow)
{
    const QRect frame = hostWindow.frameGeometry();
    // QRect's right and bottom are the last pixels inside, so one is added: left 0 and width 800
    // give right() 799 and an edge of 800.
    const std::int32_t rect[4] = {frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
    std::int32_t result = 0;
    EntryCall::invoke(m_entry, role, taxpayerId, static_cast<std::uintptr_t>(hostWindow.winId()),
                      rect, &result);
    return result;
}
