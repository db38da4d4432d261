#pragma once

#include <QTabWidget>
#include <functional>

class PageTabBar;

// A tab widget whose page changes all pass one gate: a tab click, the arrow keys on the
// tabs, Ctrl+Tab and the window's page keys first ask onChanging, which runs the leaving
// steps while the old page still shows, and change the page only when it allows it.
// currentChanged then announces the new page.
class PageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    // True when the current page may be left.
    std::function<bool()> onChanging;
    // Called with a page's index before the page is shown, however it becomes current.
    std::function<void(int)> onAboutToShow;

    void selectPage(int index);
    // The next (or previous) page, after the last page the first and before it the last.
    void selectNextPage(bool forward);
    // Makes a page current without asking onChanging and without announcing it.
    void showPageQuietly(int index);

    void setTabHeight(int height);
    void setTabWidth(int width);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    PageTabBar *m_tabBar;
};
