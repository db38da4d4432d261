#include "window/StatusBarPanels.h"

#include "controls/AdvStatusBar.h"
#include "controls/OpaqueText.h"
#include "controls/StatusPanelTexts.h"

#include <QPainter>
#include <QProgressBar>

void StatusBarPanels::drawPersonPanel(TAdvStatusBar &bar, QPainter &painter, int panel,
                                      const QRect &rect, AangeverRole role,
                                      const QString &correspNaam, const QString &pNaam)
{
    makeOwnerDrawn(bar, NamePanel);
    makeOwnerDrawn(bar, RolePanel);
    QString text;
    if (panel == NamePanel)
        text = StatusPanelTexts::nameText(role, correspNaam, pNaam);
    else if (panel == RolePanel)
        text = StatusPanelTexts::roleText(role);
    else
        return;
    painter.setPen(Qt::black);
    OpaqueText::write(painter, rect.topLeft(), text);
}

void StatusBarPanels::placeProgressBar(QProgressBar &progress, const TAdvStatusBar &ownBar,
                                       TAdvStatusBar &paintedBar, int panel, const QRect &rect)
{
    if (&paintedBar != &ownBar || panel != ProgressPanel)
        return;
    makeOwnerDrawn(paintedBar, panel);
    progress.setGeometry(rect.left(), rect.top(), rect.width(), paintedBar.height() - 5);
}

void StatusBarPanels::sizePanels(TAdvStatusBar &bar, int windowWidth)
{
    bar.setPanelWidth(0, windowWidth / 8);
    bar.setPanelWidth(1, windowWidth / 3);
    bar.setPanelWidth(2, windowWidth / 7);
}

void StatusBarPanels::makeOwnerDrawn(TAdvStatusBar &bar, int panel)
{
    if (bar.panelStyle(panel) != TAdvStatusBar::PanelStyle::OwnerDraw)
        bar.setPanelStyle(panel, TAdvStatusBar::PanelStyle::OwnerDraw);
}
