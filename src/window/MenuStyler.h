#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class QMenuBar;

// Draws the menu bar and its menus in the module's own colours: its font, the icon column,
// the menu background, the selection and checked items, through a style sheet that follows
// every colour set.
class MenuStyler : public QObject
{
    Q_OBJECT
public:
    explicit MenuStyler(QMenuBar *menuBar, QObject *parent = nullptr);

    void setIconBackColor(const QColor &color);
    void setSelectColor(const QColor &color);
    void setCheckedColor(const QColor &color);
    void setMenuColor(const QColor &color);

    static constexpr int IconColumnWidth = 24;

private:
    void apply();

    QPointer<QMenuBar> m_menuBar;
    QColor m_iconBack{0xC0, 0xC0, 0xC0};
    QColor m_select{0xC0, 0xC0, 0xC0};
    QColor m_checked{0xC0, 0xC0, 0xC0};
    QColor m_menu{0xFF, 0xFF, 0xFF};
};
