/*
 * Turns the requests the data module makes of its window into lines of text, appended to one list
 * in the order they arrive. Tests compare those lines as strings; calls picks them by their first
 * word and leaves the list unchanged.
 */
#include "RecordingGiftsView.h"

#include "StatePrinter.h"
#include "platform/db/Table.h"

namespace {

QString barName(StatusBarId statusBar)
{
    switch (statusBar) {
    case StatusBarId::Giften:
        return QStringLiteral("Giften");
    case StatusBarId::Aandeel:
        return QStringLiteral("Aandeel");
    case StatusBarId::Totalen:
        return QStringLiteral("Totalen");
    }
    // Reached only by a value outside the listed ones. Having no default lets a compiler warn when
    // a new status bar lacks its case.
    return {};
}

} // namespace

void RecordingGiftsView::ShowTableState(StatusBarId statusBar, const Table &table)
{
    // The state is put into words at once, because the table moves on: an Insert followed by a
    // post would otherwise both read as Browse.
    m_calls.append(QStringLiteral("state %1 %2 %3")
                       .arg(barName(statusBar), table.objectName(), stateName(table.state())));
}

void RecordingGiftsView::setGiftGridColumn(int column)
{
    m_calls.append(QStringLiteral("column %1").arg(column));
}

void RecordingGiftsView::focusGiftGrid()
{
    m_calls.append(QStringLiteral("focus grid"));
}

void RecordingGiftsView::setProgressMaximum(int maximum)
{
    m_calls.append(QStringLiteral("progress maximum %1").arg(maximum));
}

void RecordingGiftsView::setProgressPosition(int position)
{
    m_calls.append(QStringLiteral("progress position %1").arg(position));
}

void RecordingGiftsView::stepProgress()
{
    m_calls.append(QStringLiteral("progress step"));
}

QStringList RecordingGiftsView::calls(const QString &prefix) const
{
    QStringList result;
    // The added space makes the prefix match a whole word: "progress" finds "progress step", while
    // "prog" finds nothing.
    for (const QString &call : m_calls)
        if (call.startsWith(prefix + QLatin1Char(' ')))
            result.append(call);
    return result;
}
