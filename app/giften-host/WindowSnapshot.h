#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class MessageBoxAnswerer;
class QTextStream;
class QWidget;

// Waits for the gifts window to be shown, saves a picture of it, then closes it as F12 does:
// made the active window again first, since a message box that closed leaves no window active
// where no window manager hands the activation back. A window that is still open after
// MaxCloseAttempts ends the program with exit code 2, saying why.
class WindowSnapshot : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxCloseAttempts = 5;

    WindowSnapshot(QString file, const MessageBoxAnswerer &answerer, QTextStream &out,
                   QObject *parent = nullptr);

    bool saved() const { return m_saved; }

private:
    void poll();
    void save(QWidget &window);
    static void pressF12(QWidget &window);
    [[noreturn]] void giveUp();

    QString m_file;
    const MessageBoxAnswerer &m_answerer;
    QTextStream &m_out;
    QTimer m_timer;
    bool m_tried = false;
    bool m_saved = false;
    int m_closeAttempts = 0;
};
