/*
 * Keeps a sum's line and sign drawn on the parent, outside the edit's own rectangle. Painting the
 * edit builds new marks from its geometry and settings; if they differ from the old ones, the
 * parent is asked to repaint. The event filter on the parent then draws them after the parent's
 * own painting.
 */
#include "controls/SumLineDBEdit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>

TDBLineEdit::TDBLineEdit(QWidget *parent)
    : DataEdit(parent)
{
    if (parent)
        parent->installEventFilter(this);
}

bool TDBLineEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentAboutToChange:
        // parentWidget() is still the old parent here, so its marks are erased before the filter
        // goes.
        showMarks(std::nullopt);
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        break;
    case QEvent::ParentChange:
        if (parentWidget())
            parentWidget()->installEventFilter(this);
        break;
    case QEvent::Hide:
        showMarks(std::nullopt);
        break;
    default:
        break;
    }
    return DataEdit::event(event);
}

void TDBLineEdit::paintEvent(QPaintEvent *event)
{
    DataEdit::paintEvent(event);
    if (!parentWidget())
        return;
    if (parentIsFormOrPanel())
        m_settings.signBackground = parentWidget()->palette().color(
            parentWidget()->backgroundRole());
    showMarks(SumLineMarks(geometry(), m_settings));
}

void TDBLineEdit::moveEvent(QMoveEvent *event)
{
    DataEdit::moveEvent(event);
    // Only a paint takes the marks at the new place, and a move alone need not cause one.
    update();
}

bool TDBLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != parentWidget() || event->type() != QEvent::Paint || m_parentPainting || !m_marks)
        return DataEdit::eventFilter(watched, event);
    {
        // The event sent again meets this filter too; the flag lets it through to the parent.
        const QScopedValueRollback painting(m_parentPainting, true);
        QCoreApplication::sendEvent(watched, event);
    }
    QPainter painter(parentWidget());
    m_marks->paint(painter);
    return true;
}

bool TDBLineEdit::parentIsFormOrPanel() const
{
    const QWidget *parent = parentWidget();
    return parent->isWindow()
           || (qobject_cast<const QFrame *>(parent)
               && parent->objectName().startsWith(QLatin1String("Panel_")));
}

void TDBLineEdit::showMarks(std::optional<SumLineMarks> marks)
{
    // Equal marks end here, so a paint that changes nothing does not start another.
    if (marks == m_marks)
        return;
    QRegion stale;
    if (m_marks)
        stale += m_marks->area();
    if (marks)
        stale += marks->area();
    m_marks = std::move(marks);
    if (parentWidget())
        parentWidget()->update(stale - geometry());
}
