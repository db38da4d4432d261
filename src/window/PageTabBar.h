#pragma once

#include "window/TextWidths.h"

#include <QTabBar>

class PageControl;

// The tabs of a PageControl: clicks, arrow keys and the wheel go through the control's page
// gate instead of switching by themselves. All tabs have one size; the text of the one under
// the mouse is in the highlight colour. The tabs take the application's colours, not the
// window's. The captions' font is made smaller where a caption would not fit its tab.
class PageTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit PageTabBar(PageControl &pageControl);

    void setTabHeight(int height);
    void setTabWidth(int width);
    // Where a tab's caption is drawn.
    QRect captionRect(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    void resized();
    void fitCaptions();
    void highlight(int index);

    PageControl &m_pageControl;
    int m_tabWidth = 200;
    int m_tabHeight = 20;
    int m_highlighted = -1;
    TextWidths m_captionWidths;
};
