#include "LibraryHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

LibraryHost &LibraryHost::instance()
{
    static LibraryHost host;
    return host;
}

LibraryHost::LibraryHost()
    : m_library(QStringLiteral(GIFTEN_LIBRARY))
{
    m_entry = reinterpret_cast<decltype(&GetPga_Giften)>(m_library.resolve("GetPga_Giften"));
}

std::int32_t LibraryHost::call(std::int32_t role, std::int32_t taxpayerId,
                               std::uintptr_t hostWindow, const std::int32_t *hostRect)
{
    m_messages.clear();
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [this] { answerMessageBox(); });
    answering.start(10);
    std::int32_t result = -12345;
    m_entry(role, taxpayerId, hostWindow, hostRect, &result);
    return result;
}

void LibraryHost::answerMessageBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->buttons().isEmpty())
        return;
    m_messages.append(box->text());
    box->buttons().first()->click();
}
