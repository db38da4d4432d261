#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class MenuBarStyle;
class QMenuBar;

// Draws the menu bar and its menus in the module's own colours: its font, the icon column,
// the menu background, the selection and checked items. The bar is drawn by a proxy style,
// the menus by a style sheet made from the colours set: a sheet on the bar would take it
// through the style-sheet style at every polish, paint and destruction.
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

    // The default colours wait until the menu bar is shown, unless colours are set before:
    // each style sheet set lays a menu out again.
    explicit MenuStyler(QMenuBar *menuBar, QObject *parent = nullptr);

    // All four at once, for the same reason.
    void setColors(const Colors &colors);
    // The menus' style sheet from the colours set, which a menu takes when it first opens.
    QString menuStyleSheet() const;

    static constexpr int IconColumnWidth = 24;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void styleMenu();

    QPointer<QMenuBar> m_menuBar;
    MenuBarStyle *m_style; // owned by the menu bar
    Colors m_colors;
    bool m_applied = false;
};
