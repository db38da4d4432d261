#pragma once

#include <QObject>
#include <QTextStream>
#include <QTimer>

// Without a display nobody can click a message box: this prints each box the module shows
// and answers it with its first button.
class MessageBoxAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit MessageBoxAnswerer(QTextStream &out, QObject *parent = nullptr);

private:
    void answer();

    QTextStream &m_out;
    QTimer m_timer;
};
