#pragma once

#include <QObject>
#include <QTextStream>
#include <QTimer>

// When nobody is there to click a message box (no display, or a run that saves a picture and
// closes): prints each box the module shows and answers it with its first button.
class MessageBoxAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit MessageBoxAnswerer(QTextStream &out, QObject *parent = nullptr);

    // The text of the last box answered; empty before the first.
    const QString &lastText() const { return m_lastText; }

private:
    void answer();

    QTextStream &m_out;
    QTimer m_timer;
    QString m_lastText;
};
