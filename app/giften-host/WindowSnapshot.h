#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Waits for the gifts window to be shown, saves a picture of it, then closes it as F12 does.
class WindowSnapshot : public QObject
{
    Q_OBJECT
public:
    explicit WindowSnapshot(QString file, QObject *parent = nullptr);

    bool saved() const { return m_saved; }

private:
    void poll();

    QString m_file;
    QTimer m_timer;
    bool m_saved = false;
};
