#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

// A status bar: a row of panels side by side, each with a width, a style and a text, the
// last one reaching to the bar's right end whatever its width. Child controls (a progress
// bar) may be placed on it. It is drawn in its own font ("MS Sans Serif", 8 point, bold, in
// the button-text colour) on the button face. A text panel shows its text; an owner-drawn
// panel never does: the bar hands it to onDrawPanel instead.
class TAdvStatusBar : public QWidget
{
    Q_OBJECT
public:
    enum class PanelStyle { Text, OwnerDraw };

    explicit TAdvStatusBar(QWidget *parent = nullptr);
    ~TAdvStatusBar() override;

    // Adds a panel at the end and returns its index.
    int addPanel(int width, PanelStyle style = PanelStyle::Text);
    int panelCount() const { return static_cast<int>(m_panels.size()); }

    // Each of these throws std::out_of_range for an index that is not a panel's. Setting a
    // width, a style or a text repaints the bar.
    int panelWidth(int panel) const;
    void setPanelWidth(int panel, int width);
    PanelStyle panelStyle(int panel) const;
    void setPanelStyle(int panel, PanelStyle style);
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);

    // The inside of a panel's sunken frame in the bar's coordinates: where its text goes
    // and the rectangle onDrawPanel receives.
    QRect panelRect(int panel) const;

    // For a screen reader: what a panel shows (an owner-drawn panel's from spokenText, when
    // set) and what it is for.
    QString shownText(int panel) const;
    void setPanelDescription(int panel, const QString &description);
    QString panelDescription(int panel) const;
    std::function<QString(int panel)> spokenText;

    // Called at every paint of an owner-drawn panel with the bar, a painter already set to
    // the bar's font, to a solid button-face background and to opaque text backgrounds
    // (see OpaqueText), the panel's index and its panelRect.
    std::function<void(TAdvStatusBar &bar, QPainter &painter, int panel, const QRect &rect)>
        onDrawPanel;

    static constexpr int TopBorder = 2; // above every panel's frame
    static constexpr int PanelGap = 2;  // between one panel's frame and the next

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Panel
    {
        int width;
        PanelStyle style;
        QString text;
        QString description;
    };

    Panel &panelAt(int panel);
    const Panel &panelAt(int panel) const;
    QRect frameRect(int panel) const;
    void paintFrame(QPainter &painter, const QRect &frame) const;
    void paintPanel(QPainter &painter, int panel);

    QList<Panel> m_panels;
};
