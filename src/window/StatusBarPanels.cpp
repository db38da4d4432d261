/*
 * Shares out the width of a four-panel status bar and paints its person and progress panels.
 * sizePanels sets panels 0 to 2 from the window's width; fitTexts then starts from the widths it
 * finds on the bar and only ever widens those three, so it relies on sizePanels having run for the
 * current window. The two drawing functions are called for one painted panel at a time and switch
 * the panels they serve to owner drawing themselves. Nothing is kept here: all state lives in the
 * bar.
 */
#include "window/StatusBarPanels.h"

#include "controls/AdvStatusBar.h"
#include "controls/OpaqueText.h"
#include "controls/StatusPanelTexts.h"
#include "window/TextRoom.h"
#include "window/TextWidths.h"

#include <QPainter>
#include <QProgressBar>

namespace {

QStringList stateTexts()
{
    QStringList texts;
    // A state without a text adds nothing to the list, so it claims no room in panel 0.
    for (DataSetState state : {DataSetState::Inactive, DataSetState::Browse, DataSetState::Edit,
                               DataSetState::Insert, DataSetState::SetKey, DataSetState::CalcFields})
        if (const std::optional<QString> text = StatusPanelTexts::stateText(state))
            texts << *text;
    return texts;
}

// A panel's frame and the gap after it; a text panel's text starts 2 pixels in. The name is
// known once the tables are open.
QList<int> textNeeds(const TAdvStatusBar &bar, const QFont &font, TextWidths &widths)
{
    // The frame is measured on panel 0 and counted for panels 1 and 2 as well.
    const int frame = bar.panelWidth(0) - bar.panelRect(0).width();
    const QString name = bar.shownText(StatusBarPanels::NamePanel);
    // The last need belongs to the donor in fitTexts: 0 lets the progress panel give away all its
    // width.
    return {widths.widest(font, stateTexts()) + 2 + frame,
            name.isEmpty() ? 0 : widths.width(font, name) + frame,
            widths.widest(font, {StatusPanelTexts::roleText(1), StatusPanelTexts::roleText(2)})
                + frame,
            0};
}

} // namespace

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
    // The bars are compared by address, so a paint of another page's bar never moves this progress
    // bar.
    if (&paintedBar != &ownBar || panel != ProgressPanel)
        return;
    makeOwnerDrawn(paintedBar, panel);
    // The height follows the whole bar and not rect: a bar of 25 pixels gives a progress bar of
    // 20.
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

void StatusBarPanels::fitTexts(TAdvStatusBar &bar, TextWidths &textWidths)
{
    QFont font = bar.font();
    const int scaled = QFontInfo(font).pixelSize();
    for (int pixels = scaled; pixels >= TextRoom::MinimumPixels; --pixels) {
        font.setPixelSize(pixels);
        QList<int> widths{bar.panelWidth(0), bar.panelWidth(1), bar.panelWidth(2)};
        // Panel 3 gets what the others leave: a bar of 800 with 100, 266 and 114 leaves 320. If
        // panel 0 then needs 120, widen makes that 300.
        widths.append(bar.width() - widths[0] - widths[1] - widths[2]);
        const bool fits = QFontMetrics(font).height() <= bar.panelRect(0).height()
                          && TextRoom::widen(widths, textNeeds(bar, font, textWidths), 3);
        // At the smallest size the loop goes on to apply the widths even when the texts do not
        // fit; widen has then left them as they were.
        if (!fits && pixels > TextRoom::MinimumPixels)
            continue;
        // At the first size the bar keeps its own font object, so a size given in points stays in
        // points.
        if (pixels != scaled)
            bar.setFont(font);
        for (int panel = 0; panel < 3; ++panel)
            bar.setPanelWidth(panel, widths[panel]);
        return;
    }
}
