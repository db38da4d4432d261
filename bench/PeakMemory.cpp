/*
 * Measures the peak resident memory of a piece of work from the kernel's counters for this
 * process.
 */
#include "PeakMemory.h"

#include <QFile>
#include <malloc.h>

double PeakMemory::of(const std::function<void()> &work)
{
    // Freed memory handed back first, so the work's own pages are counted anew.
    malloc_trim(0);
    // Writing 5 here lowers VmHWM to the current resident size; otherwise an earlier, higher peak
    // would count as this work's.
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    reset.close();
    const double before = statusKilobytes("VmRSS:");
    work();
    return (statusKilobytes("VmHWM:") - before) * 1024;
}

double PeakMemory::statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // From "VmHWM:  2048 kB" this yields 2048.
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field)))
                .trimmed()
                .split(' ')[0]
                .toDouble();
    }
    return 0;
}
