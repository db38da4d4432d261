// A workstation as a process of its own: reads one command a line from its input (see
// Workstation.h), writes the lines each produced, then a line with a single ".".
#include "Workstation.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Workstation workstation;
    QTextStream in(stdin);
    QTextStream out(stdout);
    QString command;
    while (in.readLineInto(&command)) {
        for (const QString &line : workstation.run(command))
            out << line << "\n";
        out << ".\n";
        out.flush();
    }
    return 0;
}
