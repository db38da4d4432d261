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

    // The style sheet of the default colours waits until the menu bar is shown, unless
    // colours are set before: each style sheet set lays the menu bar out again.
    explicit MenuStyler(QMenuBar *menuBar, QObject *parent = nullptr);

    // All four at once, for the same reason.
    void setColors(const Colors &colors);

    static constexpr int IconColumnWidth = 24;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QPointer<QMenuBar> m_menuBar;
    Colors m_colors;
    bool m_applied = false;
};
