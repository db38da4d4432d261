#pragma once

#include "data/HostCallContext.h"

#include <QRect>
#include <QString>

class QPainter;
class QProgressBar;
class TAdvStatusBar;
class TextWidths;

// What the pages' status bars show beside the table state: the declarant's name and role in
// panels 1 and 2, a progress bar fitted into panel 3, and panel widths after the window.
class StatusBarPanels
{
public:
    static constexpr int NamePanel = 1;
    static constexpr int RolePanel = 2;
    static constexpr int ProgressPanel = 3;

    // Writes the name (panel 1) or the role (panel 2) at the panel's top-left corner in
    // black; nothing for another panel or a role other than 1 and 2.
    static void drawPersonPanel(TAdvStatusBar &bar, QPainter &painter, int panel, const QRect &rect,
                                AangeverRole role, const QString &correspNaam,
                                const QString &pNaam);
    // Fits the progress bar into panel 3 of its own bar when that panel is the one painted.
    static void placeProgressBar(QProgressBar &progress, const TAdvStatusBar &ownBar,
                                 TAdvStatusBar &paintedBar, int panel, const QRect &rect);
    // Panels 0, 1 and 2 an eighth, a third and a seventh of the window's outer width, in
    // that order; throws when the bar has fewer panels, the widths set so far staying.
    static void sizePanels(TAdvStatusBar &bar, int windowWidth);
    // Every state text whole in panel 0, the name it shows in panel 1 and both roles in
    // panel 2: a panel short of room
    // takes it from the progress panel, and where that has too little, the bar's font
    // becomes smaller. Throws as sizePanels does.
    static void fitTexts(TAdvStatusBar &bar, TextWidths &widths);

private:
    // Only when it is not so already: setting a style repaints the bar.
    static void makeOwnerDrawn(TAdvStatusBar &bar, int panel);
};
