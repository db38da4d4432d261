/*
 * Sends page changes made by the user through selectPage, which asks onChanging before it sets the
 * index. Once the index changes, the tab bar's signal runs onAboutToShow first and the tab widget
 * then shows the page and announces it. Setting the index directly skips the question but not
 * onAboutToShow.
 */
#include "window/PageControl.h"

#include "window/PageTabBar.h"

#include <QKeyEvent>
#include <QSignalBlocker>

PageControl::PageControl(QWidget *parent)
    : QTabWidget(parent)
    , m_tabBar(new PageTabBar(*this))
{
    // Before the tab widget's own connection, which shows the page.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (onAboutToShow)
            onAboutToShow(index);
    });
    setTabBar(m_tabBar);
    setTabPosition(QTabWidget::South);
    setFocusPolicy(Qt::ClickFocus);
    m_tabBar->setFocusPolicy(Qt::ClickFocus);
}

void PageControl::selectPage(int index)
{
    // Nothing to leave or nowhere to go: onChanging is not asked, so its leaving steps do not run.
    if (index == currentIndex() || index < 0 || index >= count())
        return;
    if (onChanging && !onChanging())
        return;
    setCurrentIndex(index);
}

void PageControl::selectNextPage(bool forward)
{
    if (count() == 0)
        return;
    // Back adds count() - 1 so that the sum never turns negative: of three pages, page 0 goes back
    // to (0 + 2) % 3 = 2, and page 2 goes forward to 3 % 3 = 0.
    selectPage((currentIndex() + (forward ? 1 : count() - 1)) % count());
}

void PageControl::showPageQuietly(int index)
{
    // Blocks this widget's signals only; the tab bar still emits, so the page does change.
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void PageControl::setTabHeight(int height)
{
    m_tabBar->setTabHeight(height);
}

void PageControl::setTabWidth(int width)
{
    m_tabBar->setTabWidth(width);
}

void PageControl::keyPressEvent(QKeyEvent *event)
{
    const bool pageKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (pageKey && (event->modifiers() & Qt::ControlModifier)) {
        // Shift+Tab usually arrives as Backtab, but Tab with Shift counts as back too.
        const bool back = event->key() == Qt::Key_Backtab
                          || (event->modifiers() & Qt::ShiftModifier);
        selectNextPage(!back);
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}
