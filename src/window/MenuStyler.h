#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class QMenuBar;

// Draws the menu bar and its menus in the module's own colours: its font, the icon column,
// the menu background, the selection and checked items, through one style sheet made from
// the colours set.
class MenuStyler : public QObject
{
    Q_OBJECT
public:
    struct Colors
    {
        QColor iconBack{0xC0, 0xC0, 0xC0};
        QColor select{0xC0, 0xC0, 0xC0};
        QColor checked{0xC0, 0xC0, 0xC0};
        QColor menu{0xFF, 0xFF, 0xFF};
    };

    explicit MenuStyler(QMenuBar *menuBar, QObject *parent = nullptr);

    // All four at once: each new style sheet lays the menu bar out again.
    void setColors(const Colors &colors);

    static constexpr int IconColumnWidth = 24;

private:
    void apply();

    QPointer<QMenuBar> m_menuBar;
    Colors m_colors;
};
