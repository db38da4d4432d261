#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

// The window's tool bar: a coloured strip with flat buttons and, on its right, the banner
// the window writes on each activation. The banner is drawn after the bar's own painting
// until the next one replaces it.
class BannerToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit BannerToolBar(QWidget *parent = nullptr);

    void setBackgroundColor(const QColor &color);

    // Repaints the bar at once with the text right-aligned on it: its right end one width of
    // its first character from the right edge, its top at a quarter of the bar's height.
    void drawCaption(const QString &text, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintEdges(QPainter &p) const;
    void paintCaption(QPainter &p) const;

    QColor m_background;
    QString m_caption;
    QColor m_captionColor;
};
