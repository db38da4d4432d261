#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <functional>

class QCloseEvent;
class QKeyEvent;
class QWidget;

// The form scaler: records the design layout of a window's controls, scales every control
// proportionally whenever the client area changes size, and hands the window's create, show,
// activate, close, key-down and resize events to the window's handlers. The client area is
// a main window's central widget, else the window itself. A window of fixed size (its
// minimum and maximum size equal) stays fixed at every size the scaler gives it. The pages
// of a page control all get the size of its current page, shown or not; its tab bar, which
// the page control lays out, follows in its font only. The first scaling runs at whatever
// size the window has, the design size too, so that the resize handler always runs.
class GTDBForm : public QObject
{
    Q_OBJECT
public:
    // How a control sits in its parent: free, or stacked along an edge, or filling the rest.
    enum class Align { None, Top, Bottom, Left, Client };

    explicit GTDBForm(QWidget *form);

    int GTClientWidth = 0;
    int GTClientHeight = 0;

    std::function<void()> GTOnCreate;
    std::function<void()> GTOnShow;
    std::function<void()> GTOnActivate;
    std::function<void(QCloseEvent *)> GTOnClose;
    std::function<void(QKeyEvent *)> GTOnKeyDown;
    std::function<void()> GTOnResize;

    // Called by the window once its controls exist: sets the client area, records the design
    // layout, then runs the creation handler. GTOnClose decides the close alone: it accepts or
    // ignores the event.
    void create();
    // Controls made into a part of the window after create(), each at its design place with
    // its design font: recorded as the others were, and scaled at once when the window has
    // been scaled.
    void addControls(QWidget *part);
    void setAlign(QWidget *control, Align align);
    // A control that sizes itself to its text: after every scaling its width is its text's.
    void setAutoSize(QWidget *control);
    // A control whose text must fit its box: after every scaling its font is what the fitter
    // makes of the scaled one, set once (the control already has its scaled place and size).
    void setFontFitter(QWidget *control, std::function<QFont(const QFont &)> fitter);
    // Holding the width-to-height ratio; off also switches the window's scroll bars off.
    void setProportional(bool on);
    bool isProportional() const { return m_proportional; }
    // The window's key preview hands every key press to this first.
    void keyDown(QKeyEvent *event);
    // Gives the window this outer size, frame and title bar included; a hidden window's
    // controls are scaled to it when it is shown. A desktop tells the frame only once the
    // window is shown: the size is kept whenever the frame changes.
    void setOuterSize(const QSize &outerSize);
    // The same, and scales at once, also while the window is not shown yet.
    void resizeForm(const QSize &outerSize);
    // Scales every recorded control to the current client area, then runs the resize handler.
    void scale();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Design
    {
        QPointer<QWidget> widget;
        QRect geometry;
        int fontPixels = 0;
        int headerFontPixels = 0;
        Align align = Align::None;
        bool fontOnly = false;
    };

    QWidget *client() const;
    void setFormSize(const QSize &size);
    QSize frameSize() const;
    void keepOuterSize();
    void settleLayout();
    void record();
    Design designOf(QWidget *control) const;
    int designFontPixels(QWidget *control) const;
    void alignAll(QWidget *parent);
    void scaleAll();
    void scaleControl(const Design &d, double rx, double ry);
    void fitPages();
    void alignChildren(QWidget *parent);
    static QList<QWidget *> designControls(QWidget *form);

    QWidget *m_form;
    QSize m_designClient;
    QSize m_scaledClient;
    QList<Design> m_designs;
    QHash<QWidget *, Align> m_aligns;
    QSet<QWidget *> m_autoSized;
    QHash<QWidget *, std::function<QFont(const QFont &)>> m_fontFitters;
    QSize m_outerSize;
    QSize m_frame;
    bool m_proportional = true;
    bool m_scaling = false;
    bool m_scaledOnce = false;
    // The last scaling ran while the window was hidden, when a page control sizes no page.
    bool m_scaledHidden = false;
};
