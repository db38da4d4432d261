/*
 * Draws tabs of one fixed size and hands clicks and arrow keys to the PageControl, which decides
 * whether the page changes. A new height or width goes through resized, which makes both the bar
 * and the tab widget lay out again and then fits the caption font to the new room. Hover events
 * pass through event, which recolours the tab under the mouse before the base class sees them.
 */
#include "window/PageTabBar.h"

#include "window/PageControl.h"
#include "window/TextRoom.h"

#include <QApplication>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QWheelEvent>

PageTabBar::PageTabBar(PageControl &pageControl)
    : QTabBar(&pageControl)
    , m_pageControl(pageControl)
{
    // Without this attribute the bar gets no hover events and highlight would not follow the
    // mouse.
    setAttribute(Qt::WA_Hover);
    setExpanding(false);
    QPalette own = QApplication::palette(this);
    own.setResolveMask(~QPalette::ResolveMask(0)); // every colour its own, none handed down
    setPalette(own);
}

void PageTabBar::setTabHeight(int height)
{
    m_tabHeight = height;
    resized();
}

void PageTabBar::setTabWidth(int width)
{
    m_tabWidth = width;
    resized();
}

void PageTabBar::resized()
{
    updateGeometry();
    // A style change lays the tabs out again: the bar's own, so that it drops the tab sizes
    // it keeps, then the tab widget's, so that it gives the bar its new size.
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(this, &change);
    QCoreApplication::sendEvent(&m_pageControl, &change);
    // Last, since captionRect measures the tabs as they are now laid out.
    fitCaptions();
}

// All tabs have one size.
void PageTabBar::fitCaptions()
{
    if (count() == 0)
        return;
    QStringList captions;
    for (int i = 0; i < count(); ++i)
        captions << tabText(i);
    // The first tab's room stands for all, as every tab has the same size hint.
    const QRect room = captionRect(0);
    const QFont fitting = TextRoom::cappedTo(font(), captions, room.width(), room.height(),
                                             m_captionWidths);
    // An unchanged font is not set again, which spares a font change event and another layout.
    if (fitting != font())
        setFont(fitting);
}

QRect PageTabBar::captionRect(int index) const
{
    QStyleOptionTab option;
    initStyleOption(&option, index);
    return style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
}

QSize PageTabBar::tabSizeHint(int) const
{
    return {m_tabWidth, m_tabHeight};
}

// Equal to the wished size, so that tabs do not shrink when the bar is too narrow for them.
QSize PageTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void PageTabBar::mousePressEvent(QMouseEvent *event)
{
    const int index = tabAt(event->position().toPoint());
    // A click on another tab stops here whatever the gate answers: passed on, it could make the
    // base class switch after a refusal. Other clicks keep their usual handling.
    if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
        m_pageControl.selectPage(index);
        event->accept();
        return;
    }
    QTabBar::mousePressEvent(event);
}

void PageTabBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        // Right on the last tab gives count() and Left on the first gives -1; selectPage ignores
        // both, so the arrows do not wrap round as Ctrl+Tab does.
        m_pageControl.selectPage(currentIndex() + (event->key() == Qt::Key_Right ? 1 : -1));
        event->accept();
        return;
    }
    QTabBar::keyPressEvent(event);
}

void PageTabBar::wheelEvent(QWheelEvent *event)
{
    // The base class would switch tabs here; ignored, the event goes on to the parent.
    event->ignore();
}

bool PageTabBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // Between or beside the tabs tabAt gives -1, which clears the highlight.
        highlight(tabAt(static_cast<QHoverEvent *>(event)->position().toPoint()));
        break;
    case QEvent::HoverLeave:
        highlight(-1);
        break;
    default:
        break;
    }
    return QTabBar::event(event);
}

void PageTabBar::highlight(int index)
{
    if (index == m_highlighted)
        return;
    m_highlighted = index;
    // An invalid QColor gives a tab its palette colour back; index -1 matches no tab and so resets
    // them all.
    for (int i = 0; i < count(); ++i)
        setTabTextColor(i, i == index ? palette().color(QPalette::Highlight) : QColor());
}
