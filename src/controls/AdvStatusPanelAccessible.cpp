/*
 * Answers for one panel by asking the bar afresh each time, so nothing shown is cached here. The
 * bar is held weakly: once it is gone the interface turns invalid, with empty text and rectangle.
 */
#include "controls/AdvStatusPanelAccessible.h"

#include "controls/AdvStatusBar.h"

#include <QWidget>

AdvStatusPanelAccessible::AdvStatusPanelAccessible(TAdvStatusBar *bar, int panel)
    : m_bar(bar)
    , m_panel(panel)
{
}

bool AdvStatusPanelAccessible::isValid() const
{
    return m_bar && m_panel < m_bar->panelCount();
}

QWindow *AdvStatusPanelAccessible::window() const
{
    // Taken from the top-level widget, as the bar itself may have no native window.
    return m_bar ? m_bar->window()->windowHandle() : nullptr;
}

QList<std::pair<QAccessibleInterface *, QAccessible::Relation>> AdvStatusPanelAccessible::relations(
    QAccessible::Relation) const
{
    return {};
}

QAccessibleInterface *AdvStatusPanelAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_bar.data());
}

QString AdvStatusPanelAccessible::text(QAccessible::Text t) const
{
    // Checked first because the bar throws for an index that is not a panel's.
    if (!isValid())
        return {};
    if (t == QAccessible::Name)
        return m_bar->shownText(m_panel).trimmed();
    if (t == QAccessible::Description)
        return m_bar->panelDescription(m_panel);
    return {};
}

QRect AdvStatusPanelAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect panel = m_bar->panelRect(m_panel);
    // panelRect is in the bar's coordinates, while accessibility expects screen coordinates; only
    // the corner needs mapping.
    return QRect(m_bar->mapToGlobal(panel.topLeft()), panel.size());
}

QAccessible::State AdvStatusPanelAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !m_bar || !m_bar->isVisible();
    state.readOnly = true;
    return state;
}
