#include "WindowSnapshot.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <QWidget>

WindowSnapshot::WindowSnapshot(QString file, QObject *parent)
    : QObject(parent)
    , m_file(std::move(file))
{
    connect(&m_timer, &QTimer::timeout, this, &WindowSnapshot::poll);
    m_timer.start(300);
}

void WindowSnapshot::poll()
{
    if (QApplication::activeModalWidget() && !QApplication::activeModalWidget()->objectName()
                                                  .startsWith(QLatin1String("Frm_Hoofd")))
        return; // a message box is up first
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("Frm_Hoofd") || !w->isVisible())
            continue;
        if (!m_saved)
            m_saved = w->grab().save(m_file);
        QTest::keyClick(w, Qt::Key_F12);
        return;
    }
}
