/*
 * Presents a status bar's panels, which are not widgets, as accessible children numbered before
 * the real child controls. Panel interfaces are made when child() is first asked for them and
 * remembered by id in m_panels, which indexOfChild searches and the destructor empties out of Qt's
 * registry.
 */
#include "controls/AdvStatusBarAccessible.h"

#include "controls/AdvStatusBar.h"
#include "controls/AdvStatusPanelAccessible.h"
#include "platform/ui/AccessibleFactory.h"

namespace {

QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    // The cast relies on this name match; other classes get null.
    if (className == QLatin1String("TAdvStatusBar"))
        return new AdvStatusBarAccessible(static_cast<TAdvStatusBar *>(object));
    return nullptr;
}

} // namespace

AdvStatusBarAccessible::AdvStatusBarAccessible(TAdvStatusBar *bar)
    : QAccessibleWidget(bar, QAccessible::StatusBar)
{
}

AdvStatusBarAccessible::~AdvStatusBarAccessible()
{
    // The panel interfaces report no QObject, so Qt cannot drop them along with one; they have to
    // be deleted by id here.
    for (QAccessible::Id id : std::as_const(m_panels))
        QAccessible::deleteAccessibleInterface(id);
}

void AdvStatusBarAccessible::barCreated()
{
    AccessibleFactory::acquire(makeInterface);
}

void AdvStatusBarAccessible::barDestroyed()
{
    AccessibleFactory::release(makeInterface);
}

TAdvStatusBar *AdvStatusBarAccessible::bar() const
{
    return static_cast<TAdvStatusBar *>(widget());
}

int AdvStatusBarAccessible::panelCount() const
{
    return bar()->panelCount();
}

int AdvStatusBarAccessible::childCount() const
{
    return panelCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface *AdvStatusBarAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    // Control indexes are shifted by the number of panels: with 3 panels, child 4 is the widget's
    // own child 1.
    if (index >= panelCount())
        return QAccessibleWidget::child(index - panelCount());
    // A panel keeps one interface across calls, so indexOfChild can recognise it by pointer.
    if (const auto known = m_panels.constFind(index); known != m_panels.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto *panel = new AdvStatusPanelAccessible(bar(), index);
    m_panels.insert(index, QAccessible::registerAccessibleInterface(panel));
    return panel;
}

int AdvStatusBarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (auto it = m_panels.constBegin(); it != m_panels.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    }
    // Not a panel handed out by child(), so it is looked up among the controls and shifted back.
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    return widgetIndex < 0 ? -1 : panelCount() + widgetIndex;
}

QAccessibleInterface *AdvStatusBarAccessible::childAt(int x, int y) const
{
    // Controls come first because they lie on top of the panels. A point on a frame or in a gap
    // yields null.
    if (QAccessibleInterface *control = QAccessibleWidget::childAt(x, y))
        return control;
    const QPoint local = bar()->mapFromGlobal(QPoint(x, y));
    for (int panel = 0; panel < panelCount(); ++panel) {
        if (bar()->panelRect(panel).contains(local))
            return child(panel);
    }
    return nullptr;
}
