#include "WindowSnapshot.h"

#include "MessageBoxAnswerer.h"
#include "platform/WholeFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>
#include <QTextStream>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

WindowSnapshot::WindowSnapshot(QString file, const MessageBoxAnswerer &answerer, QTextStream &out,
                               QObject *parent)
    : QObject(parent)
    , m_file(std::move(file))
    , m_answerer(answerer)
    , m_out(out)
{
    connect(&m_timer, &QTimer::timeout, this, &WindowSnapshot::poll);
    m_timer.start(300);
}

void WindowSnapshot::poll()
{
    if (QApplication::activeModalWidget()
        && !QApplication::activeModalWidget()->objectName().startsWith(QLatin1String("Frm_Hoofd")))
        return; // a message box is up first
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("Frm_Hoofd") || !w->isVisible())
            continue;
        if (!m_tried)
            save(*w);
        if (m_closeAttempts++ == MaxCloseAttempts)
            giveUp();
        w->activateWindow();
        QApplication::processEvents();
        pressF12(*w);
        return;
    }
}

// As a person's key reaches the window: through the application, so the module's key
// preview sees it first.
void WindowSnapshot::pressF12(QWidget &window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
}

// Written whole or not at all: a picture of that name stays as it was when this one fails.
void WindowSnapshot::save(QWidget &window)
{
    m_tried = true;
    const QByteArray suffix = QFileInfo(m_file).suffix().toLatin1();
    WholeFile file(m_file);
    QString error = file.open();
    if (error.isEmpty()
        && !window.grab().save(&file.device(), suffix.isEmpty() ? "png" : suffix.data()))
        error = file.device().errorString();
    if (error.isEmpty())
        error = file.commit();
    m_saved = error.isEmpty();
    if (!m_saved)
        m_out << WholeFile::failureText(m_file, error) << "\n";
}

// The window is modal inside the module's call, which never returns while it is open: the
// process ends here. Nothing is half written: every store of the module is a transaction.
void WindowSnapshot::giveUp()
{
    m_out << "Het venster sluit niet na " << MaxCloseAttempts << " keer F12";
    if (!m_answerer.lastText().isEmpty())
        m_out << "; laatste melding: " << m_answerer.lastText();
    m_out << "\n";
    m_out.flush();
    std::fflush(stdout);
    std::_Exit(2);
}
