#pragma once

#include "platform/db/Money.h"

#include <QColor>
#include <QWidget>

class DataSource;

// The overview page's picture of the gifts against the threshold: one horizontal bar with
// the normal gifts split into the part under the threshold (not deductible) and the part
// above it (deductible), then the periodic gifts (deductible in full) in their own colour.
// The threshold is a white line across the bar; when the normal gifts stay under it, the
// part still missing is an empty outline. The threshold's amount stands above its line, each
// part's amount (the missing part's too) below the part, two spaces at least between two
// labels: where a row of them would not fit side by side, they are drawn smaller. It
// shows the totals row as it is when made, follows it whenever that is read again and
// scales with its own size and font.
class ThresholdBar : public QWidget
{
    Q_OBJECT
public:
    explicit ThresholdBar(DataSource &totals, QWidget *parent = nullptr);
    ~ThresholdBar() override;

    void setAmounts(Money normal, Money periodic, Money threshold);
    // The bar itself, between the label rows.
    QRect barRect() const;
    // What the picture shows, in words, for a screen reader.
    QString summary() const;
    // Where the amounts' labels are drawn: those below the bar, then the threshold's.
    QList<QRect> labelRects() const;

    static inline const QColor BelowColor{0xC0, 0xC0, 0xC0};
    static inline const QColor AboveColor{0xFF, 0xFF, 0x00};
    static inline const QColor PeriodicColor{0xFF, 0xB0, 0x40};
    static inline const QColor LineColor{0xFF, 0xFF, 0xFF};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Label
    {
        QString text;
        int centre;
    };

    void readTotals();
    // Amounts below zero count as zero in the picture.
    Money normal() const;
    Money periodic() const;
    Money extent() const;
    int xOf(Money amount) const;
    void paintPart(QPainter &painter, Money from, Money to, const QColor &color) const;
    QList<Label> partLabels() const;
    QFont labelFont() const;
    QList<Label> thresholdLabels() const;
    int belowTop() const;
    QList<QRect> place(const QList<Label> &labels, int top) const;
    void paintLabels(QPainter &painter, const QList<Label> &labels, int top) const;

    DataSource &m_totals;
    Money m_normal;
    Money m_periodic;
    Money m_threshold;
};
