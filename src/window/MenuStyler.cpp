/*
 * Gives a menu bar and its menus their font and colours, at the bar's first show or as soon as
 * colours are set, whichever comes first. Both ways end in apply, which updates the bar's proxy
 * style and connects each menu it finds to styleMenu. That slot puts the style sheet on a menu as
 * it opens, and a later apply renews the sheets already given out.
 */
#include "window/MenuStyler.h"

#include "platform/Guard.h"
#include "window/MenuBarStyle.h"
#include "window/WindowFonts.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>

MenuStyler::MenuStyler(QMenuBar *menuBar, QObject *parent)
    : QObject(parent)
    , m_menuBar(menuBar)
    , m_style(new MenuBarStyle)
{
    menuBar->setFont(WindowFonts::tahoma(WindowFonts::Point8, true));
    // QWidget::setStyle takes no ownership, so the parent is what frees the style.
    m_style->setParent(menuBar);
    menuBar->setStyle(m_style);
    menuBar->installEventFilter(this);
}

bool MenuStyler::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the menu bar's own destructor sends events through here, and a
    // comparison with m_menuBar would read a menu bar that is no longer one.
    if (event->type() == QEvent::Show && !m_applied && watched == m_menuBar)
        apply();
    // Never consumed: the bar still handles its own show event.
    return false;
}

void MenuStyler::setColors(const Colors &colors)
{
    m_colors = colors;
    apply();
}

QString MenuStyler::menuStyleSheet() const
{
    // The four names fill %1 to %4 in one call; the second arg then fills both %5 with the column
    // width, giving "border-left: 24px".
    return QStringLiteral(
               "QMenu { background: %2; color: palette(window-text); }"
               "QMenu::item { border-left: %5px solid %3; padding: 3px 20px 3px 6px; }"
               "QMenu::item:selected { background: %1; border: 1px solid palette(highlight);"
               " border-left: %5px solid %3; color: palette(window-text); }"
               "QMenu::item:checked { background: %4; }"
               "QMenu::item:disabled { color: palette(mid); }"
               "QMenu::separator { background: palette(button); height: 1px; }")
        .arg(m_colors.select.name(), m_colors.menu.name(), m_colors.iconBack.name(),
             m_colors.checked.name())
        .arg(IconColumnWidth);
}

void MenuStyler::apply()
{
    // Once the bar is gone m_style is gone with it, so this test also guards the pointer used
    // below.
    if (!m_menuBar)
        return;
    m_applied = true;
    m_style->setSelectionColor(m_colors.select);
    m_menuBar->update();
    const QFont font = m_menuBar->font();
    for (QMenu *menu : m_menuBar->findChildren<QMenu *>()) {
        menu->setFont(font);
        // apply runs again at every colour change; the unique connection keeps styleMenu at one
        // call per opening. A menu added later is connected only by the next apply.
        connect(menu, &QMenu::aboutToShow, this, &MenuStyler::styleMenu, Qt::UniqueConnection);
        // Menus that have not opened yet have no sheet and stay without.
        if (!menu->styleSheet().isEmpty())
            menu->setStyleSheet(menuStyleSheet());
    }
}

// A menu gets its style sheet when it first opens: most calls never open one.
void MenuStyler::styleMenu()
{
    Guard::run([this] {
        if (auto *menu = qobject_cast<QMenu *>(sender()); menu && menu->styleSheet().isEmpty())
            menu->setStyleSheet(menuStyleSheet());
    });
}
