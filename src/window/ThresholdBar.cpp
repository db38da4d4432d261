/*
 * Draws three amounts from a totals row as one bar to scale, with labels above and below. A signal
 * from the data source runs readTotals, which passes the amounts to setAmounts; that stores them
 * and asks for a repaint. Positions, labels and label font are worked out afresh from the stored
 * amounts, the widget's size and its font, so a resize leaves nothing stale. xOf turns amounts
 * into pixels, and place arranges the labels both for painting and for labelRects.
 */
#include "window/ThresholdBar.h"

#include "platform/Guard.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/AccessibleFactory.h"
#include "window/TextRoom.h"
#include "window/ThresholdBarAccessible.h"

#include <QAccessible>
#include <QPainter>

namespace {

constexpr int LineOverhang = 3; // the threshold line beyond the bar, above and below
constexpr int SideMargin = 2;   // so that a line at either end shows whole

QString euros(Money amount)
{
    return QStringLiteral("€ ") + amount.toDisplayText();
}

Money atLeastZero(Money amount)
{
    return amount < Money() ? Money() : amount;
}

// Two spaces between labels, so that one label's amount never reads as the next one's.
int labelGap(const QFontMetrics &metrics)
{
    return metrics.horizontalAdvance(QStringLiteral("  "));
}

} // namespace

ThresholdBar::ThresholdBar(DataSource &totals, QWidget *parent)
    : QWidget(parent)
    , m_totals(totals)
{
    // Each bar acquires once and releases once in its destructor, with the same function; the two
    // calls must stay paired.
    AccessibleFactory::acquire(&ThresholdBarAccessible::create);
    setAccessibleName(QStringLiteral("Giften tegenover de drempel"));
    const auto follow = [this] { Guard::run([this] { readTotals(); }); };
    connect(&totals, &DataSource::dataChanged, this, follow);
    connect(&totals, &DataSource::stateChanged, this, follow);
    // The signals only tell of later changes, so the row as it is now is read here.
    readTotals();
}

ThresholdBar::~ThresholdBar()
{
    AccessibleFactory::release(&ThresholdBarAccessible::create);
}

void ThresholdBar::readTotals()
{
    // No table, an inactive one, a missing field and a null value all count as zero.
    Table *table = m_totals.dataSet();
    const auto amount = [table](const char *field) {
        const Field *f = table && table->isActive() ? table->findField(QLatin1String(field))
                                                    : nullptr;
        // Drawing reports nothing: an amount beyond the money range draws as none (the
        // recalculation and the grid's guidance report it).
        return f && !f->isNull() ? Money::tryFromDouble(f->value().toDouble()).value_or(Money())
                                 : Money();
    };
    setAmounts(amount("NORM_GIFTEN"), amount("GIFTEN_PU"), amount("DR_GIFTEN"));
}

void ThresholdBar::setAmounts(Money normal, Money periodic, Money threshold)
{
    if (normal == m_normal && periodic == m_periodic && threshold == m_threshold)
        return;
    // The amounts are stored as given, negative ones included: summary speaks the normal and
    // periodic amounts unclamped, while the picture uses normal() and periodic().
    m_normal = normal;
    m_periodic = periodic;
    m_threshold = threshold;
    update();
    // The event comes after the new amounts are stored, because summary reads them.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, summary());
        QAccessible::updateAccessibility(&event);
    }
}

Money ThresholdBar::normal() const
{
    return atLeastZero(m_normal);
}

Money ThresholdBar::periodic() const
{
    return atLeastZero(m_periodic);
}

Money ThresholdBar::extent() const
{
    // The scale runs to the threshold if the normal gifts stay under it: normal 300, threshold 500
    // and periodic 200 make 700; with normal 800 it is 1000.
    return std::max(normal(), atLeastZero(m_threshold)) + periodic();
}

QString ThresholdBar::summary() const
{
    const Money threshold = atLeastZero(m_threshold);
    return QStringLiteral("Normale giften %1, waarvan %2 onder de drempel van %3 en %4 "
                          "aftrekbaar; giften ( periodiek ) %5, geheel aftrekbaar")
        .arg(euros(m_normal), euros(std::min(normal(), threshold)), euros(threshold),
             euros(atLeastZero(normal() - threshold)), euros(m_periodic));
}

QRect ThresholdBar::barRect() const
{
    // Uses the widget's own font and must not use labelFont, which comes back here through
    // partLabels and xOf and would recurse without end. A font height of 16 gives rows of 20, so a
    // widget 60 high keeps a bar of 20.
    const int labelRow = fontMetrics().height() + LineOverhang + 1;
    return QRect(SideMargin, labelRow, std::max(1, width() - 2 * SideMargin),
                 std::max(1, height() - 2 * labelRow));
}

int ThresholdBar::xOf(Money amount) const
{
    const QRect bar = barRect();
    const Money whole = extent();
    // With no amounts at all there is no scale, and the division below would be by zero.
    if (whole == Money())
        return bar.left();
    const long double share = amount.toLongDouble() / whole.toLongDouble();
    // The width less 1 puts the full amount on the bar's last pixel: with left 2 and width 101,
    // half the extent lands on 52 and all of it on 102.
    return bar.left() + static_cast<int>(std::lround(share * (bar.width() - 1)));
}

void ThresholdBar::paintPart(QPainter &painter, Money from, Money to, const QColor &color) const
{
    // paintEvent relies on this for parts that do not exist, such as the one above the threshold
    // when the normal gifts stay under it.
    if (to <= from)
        return;
    const QRect bar = barRect();
    const QRect part(QPoint(xOf(from), bar.top()), QPoint(xOf(to), bar.bottom()));
    painter.fillRect(part, color);
    painter.setPen(Qt::black);
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, hence the -1.
    painter.drawRect(part.adjusted(0, 0, -1, -1));
}

void ThresholdBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QRect bar = barRect();
    const Money threshold = atLeastZero(m_threshold);
    const Money under = std::min(normal(), threshold);
    const Money upTo = std::max(normal(), threshold);
    painter.setPen(LineColor);
    painter.drawRect(bar.adjusted(0, 0, -1, -1)); // the whole scale, and what is missing
    // The parts cover the outline drawn before them. With normal 300, threshold 500 and periodic
    // 200 they fill 0 to 300 and 500 to 700, and the outline stays visible between.
    paintPart(painter, Money(), under, BelowColor);
    paintPart(painter, threshold, normal(), AboveColor);
    paintPart(painter, upTo, upTo + periodic(), PeriodicColor);
    paintLabels(painter, partLabels(), belowTop());
    if (threshold > Money()) {
        const int x = xOf(threshold);
        // Drawn after the parts, which would otherwise cover it; the two pixels are x - 1 and x.
        painter.fillRect(QRect(x - 1, bar.top() - LineOverhang, 2, bar.height() + 2 * LineOverhang),
                         LineColor);
        paintLabels(painter, thresholdLabels(), 0);
    }
}

// Each part's amount, centred under the part.
QList<ThresholdBar::Label> ThresholdBar::partLabels() const
{
    const Money threshold = atLeastZero(m_threshold);
    const Money under = std::min(normal(), threshold);
    const Money upTo = std::max(normal(), threshold);
    // The labels must be added from left to right, as place pushes each one clear of the one
    // before.
    QList<Label> below;
    if (under > Money())
        below.append(
            {QStringLiteral("Onder de drempel ") + euros(under), (xOf(Money()) + xOf(under)) / 2});
    if (normal() < threshold)
        below.append({QStringLiteral("Tot de drempel ") + euros(threshold - normal()),
                      (xOf(normal()) + xOf(threshold)) / 2});
    if (normal() > threshold)
        below.append({QStringLiteral("Aftrekbaar ") + euros(normal() - threshold),
                      (xOf(threshold) + xOf(normal())) / 2});
    if (periodic() > Money())
        below.append({QStringLiteral("Periodiek ") + euros(periodic()),
                      (xOf(upTo) + xOf(upTo + periodic())) / 2});
    if (below.isEmpty())
        below.append({QStringLiteral("Geen giften"), barRect().center().x()});
    return below;
}

QList<ThresholdBar::Label> ThresholdBar::thresholdLabels() const
{
    const Money threshold = atLeastZero(m_threshold);
    if (threshold == Money())
        return {};
    return {{QStringLiteral("Drempel ") + euros(threshold), xOf(threshold)}};
}

int ThresholdBar::belowTop() const
{
    return barRect().bottom() + LineOverhang + 1;
}

QList<QRect> ThresholdBar::labelRects() const
{
    // The same labels and tops as in paintEvent, so these rectangles match the drawn text.
    return place(partLabels(), belowTop()) + place(thresholdLabels(), 0);
}

// The bar's font, or a smaller one where the labels of a row would not fit side by side.
QFont ThresholdBar::labelFont() const
{
    // Both rows share one font, so the row that needs more room sets the size for both.
    const QList<Label> rows[] = {partLabels(), thresholdLabels()};
    return TextRoom::capped(font(), [&](const QFont &smaller) {
        const QFontMetrics metrics(smaller);
        for (const QList<Label> &row : rows) {
            int needed = 0;
            for (const Label &label : row)
                needed += metrics.horizontalAdvance(label.text) + labelGap(metrics);
            // A gap was counted after every label, and the last one is taken off again: labels of
            // 100 and 80 with a gap of 8 need 188.
            if (needed - labelGap(metrics) > width())
                return false;
        }
        return true;
    });
}

// Each label centred under its part where it fits, else moved right of the one before and,
// at the right edge, back to the left.
QList<QRect> ThresholdBar::place(const QList<Label> &labels, int top) const
{
    // Two passes. In a width of 200 with a gap of 8, labels 80 and 60 wide centred on 100 and 170
    // first get lefts 60 and 148, and the second would end at 208. The pass from the right moves
    // it to 140 and the first to 52, which keeps the gap.
    const QFontMetrics metrics(labelFont());
    const int gap = labelGap(metrics);
    QList<int> lefts;
    int nextFree = 0;
    for (const Label &label : labels) {
        const int w = metrics.horizontalAdvance(label.text);
        lefts.append(std::max(label.centre - w / 2, nextFree));
        nextFree = lefts.last() + w + gap;
    }
    int limit = width();
    for (qsizetype i = labels.size() - 1; i >= 0; --i) {
        const int w = metrics.horizontalAdvance(labels[i].text);
        // The 0 is applied last, so a label too wide for its room still shows its beginning.
        lefts[i] = std::max(0, std::min(lefts[i], limit - w));
        limit = lefts[i] - gap;
    }
    QList<QRect> rects;
    for (qsizetype i = 0; i < labels.size(); ++i)
        rects.append(
            QRect(lefts[i], top, metrics.horizontalAdvance(labels[i].text), metrics.height()));
    return rects;
}

// White on the page.
void ThresholdBar::paintLabels(QPainter &painter, const QList<Label> &labels, int top) const
{
    const QList<QRect> rects = place(labels, top);
    painter.save();
    painter.setFont(labelFont());
    painter.setPen(Qt::white);
    // drawText takes the baseline, so the ascent of the label font, set just above, is added to
    // the row's top.
    for (qsizetype i = 0; i < labels.size(); ++i)
        painter.drawText(QPoint(rects[i].left(), top + painter.fontMetrics().ascent()),
                         labels[i].text);
    painter.restore();
}
