#include "window/MenuStyler.h"

#include "window/WindowFonts.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>

MenuStyler::MenuStyler(QMenuBar *menuBar, QObject *parent)
    : QObject(parent)
    , m_menuBar(menuBar)
{
    menuBar->setFont(WindowFonts::tahoma(WindowFonts::Point8, true));
    menuBar->installEventFilter(this);
}

bool MenuStyler::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the menu bar's own destructor sends events through here, and a
    // comparison with m_menuBar would read a menu bar that is no longer one.
    if (event->type() == QEvent::Show && !m_applied && watched == m_menuBar)
        apply();
    return false;
}

void MenuStyler::setColors(const Colors &colors)
{
    m_colors = colors;
    apply();
}

void MenuStyler::apply()
{
    if (!m_menuBar)
        return;
    m_applied = true;
    const QString sheet = QStringLiteral(
        "QMenuBar { background: palette(button); color: palette(window-text); }"
        "QMenuBar::item:selected { background: %1; border: 1px solid palette(highlight);"
        " color: palette(window-text); }"
        "QMenu { background: %2; color: palette(window-text); }"
        "QMenu::item { border-left: %5px solid %3; padding: 3px 20px 3px 6px; }"
        "QMenu::item:selected { background: %1; border: 1px solid palette(highlight);"
        " border-left: %5px solid %3; color: palette(window-text); }"
        "QMenu::item:checked { background: %4; }"
        "QMenu::item:disabled { color: palette(mid); }"
        "QMenu::separator { background: palette(button); height: 1px; }");
    m_menuBar->setStyleSheet(sheet.arg(m_colors.select.name(), m_colors.menu.name(),
                                       m_colors.iconBack.name(), m_colors.checked.name())
                                 .arg(IconColumnWidth));
    const QFont font = m_menuBar->font();
    for (QMenu *menu : m_menuBar->findChildren<QMenu *>())
        menu->setFont(font);
}
