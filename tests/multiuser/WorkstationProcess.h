#pragma once

#include <QProcess>
#include <QStringList>

// A workstation program (WorkstationMain.cpp) running beside the test, on the alias file
// and the server settings of the test's environment.
class WorkstationProcess
{
public:
    WorkstationProcess();
    ~WorkstationProcess();
    WorkstationProcess(const WorkstationProcess &) = delete;
    WorkstationProcess &operator=(const WorkstationProcess &) = delete;

    // Sends one command and returns the lines it produced; fails the test when the program
    // ends or does not answer.
    QStringList send(const QString &command);
    // Sends a command without waiting; answer() then reads the lines of the oldest one
    // unanswered, so several programs can work at once.
    void queue(const QString &command);
    QStringList answer();
    // Everything the program wrote to its error output so far.
    QByteArray errors();

private:
    QProcess m_process;
    QStringList m_queued;
};
