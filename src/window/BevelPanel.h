#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

// A coloured panel with an optional left-aligned caption and, when asked, a lowered outer
// and a raised inner bevel, each two pixels wide.
class BevelPanel : public QFrame
{
    Q_OBJECT
public:
    explicit BevelPanel(const QColor &background, QWidget *parent = nullptr);

    void setBevels(bool bevels) { m_bevels = bevels; }
    void setCaption(const QString &caption) { m_caption = caption; }
    const QString &caption() const { return m_caption; }

    static constexpr int BevelWidth = 2;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintBevel(QPainter &p, const QRect &outer, bool raised) const;

    QColor m_background;
    bool m_bevels = false;
    QString m_caption;
};
