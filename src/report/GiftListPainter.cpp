/*
 * Lays the gift list out as rows of wrapped text cells and draws them on the pages of a device.
 * paint() runs layOut() twice: the first pass only moves m_y and counts pages, the second draws
 * with that count known. The body's rows go through place(), which fills the page from m_y down to
 * the bottom of m_body and calls newPage() when the room runs out. Both passes must move m_y
 * alike, or the page count would not match the pages drawn.
 */
#include "report/GiftListPainter.h"

#include "report/AmountText.h"
#include "report/GiftListDocument.h"

#include <QPagedPaintDevice>
#include <QStringList>
#include <QTextLayout>

namespace {

const QColor titleShade(0xD9, 0xE8, 0xF0);
constexpr qreal marginPoints = 72 * 2 / 2.54; // 2 cm

QString categoryText(const QString &code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("Normaal (1)");
    if (code == QLatin1String("2"))
        return QStringLiteral("Periodiek (2)");
    return code;
}

QString headText(const GiftList &list)
{
    QStringList facts;
    for (const GiftListFact &fact : list.heading())
        facts << fact.label + QStringLiteral(": ") + fact.value;
    return facts.join(QStringLiteral(" · "));
}

} // namespace

GiftListPainter::GiftListPainter(const GiftList &list, QPagedPaintDevice &device)
    : m_list(list)
    , m_device(device)
{
}

GiftListPainter::~GiftListPainter() = default;

qreal GiftListPainter::points(qreal pt) const
{
    // A point is 1/72 inch: at 1200 dpi, 72 points become 1200 device units, the measure m_y and
    // m_body are in.
    return pt * m_device.logicalDpiY() / 72.0;
}

QFont GiftListPainter::font(qreal pointSize, bool bold) const
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// Laid out twice: first only to count the pages, for "pagina x van y" on each of them.
GiftListPainter::Result GiftListPainter::paint(const Progress &progress)
{
    const qreal margin = points(marginPoints);
    m_body = QRectF(margin, margin, m_device.width() - 2 * margin, m_device.height() - 2 * margin);
    m_padding = points(2.25);
    // Laid out once and drawn on every page. m_body must be set first, since layRow() takes the
    // left edge and the widths from it.
    m_head = layRow({{1.0}, false, false}, {{headText(m_list)}}, font(8));
    m_counting = true;
    if (!layOut(progress))
        return Result::Stopped;
    m_pages = m_page;
    m_counting = false;
    // Begun only after the counting pass, so a stop during that pass leaves the device without any
    // output. The layouts and font metrics measure with the device itself and need no active
    // painter.
    if (!m_painter.begin(&m_device))
        return Result::NoDevice;
    const bool whole = layOut(progress);
    m_painter.end();
    return whole ? Result::Painted : Result::Stopped;
}

bool GiftListPainter::layOut(const Progress &progress)
{
    m_page = 1;
    startPage();
    paintHeading();
    const bool whole = paintLines(progress);
    // A stopped pass leaves out the sums but still finishes the page it was on.
    if (whole)
        paintSums();
    finishPage();
    return whole;
}

// Each line counts twice, once per pass.
bool GiftListPainter::tell(const Progress &progress, qsizetype lines) const
{
    const qsizetype total = m_list.lines.size();
    return progress((m_counting ? 0 : total) + lines, 2 * total);
}

// Breaks each cell's text at its column's width and makes the row as high as its tallest cell. The
// widths are fractions of the body's width, and there must be one for every cell.
GiftListPainter::Row GiftListPainter::layRow(const Columns &columns, const QList<Cell> &cells,
                                             const QFont &font) const
{
    Row row;
    row.padding = columns.padded ? m_padding : 0;
    row.bordered = columns.bordered;
    qreal left = m_body.left();
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const qreal width = m_body.width() * columns.widths[i];
        auto layout = std::make_unique<QTextLayout>(cells[i].text, font, &m_device);
        QTextOption option(cells[i].alignment);
        // A word wider than its column is broken inside the word, so that it does not run into the
        // next cell.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        // Without the cache QTextLayout drops most of its layout data at endLayout() and has to
        // work it out again for drawing.
        layout->setCacheEnabled(true);
        qreal height = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width - 2 * row.padding);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        row.height = std::max(row.height, height + 2 * row.padding);
        row.cells.push_back({std::move(layout), left, width});
        left += width;
    }
    return row;
}

void GiftListPainter::paragraph(const QString &text, const QFont &font)
{
    place(layRow({{1.0}, false, false}, {{text}}, font));
}

void GiftListPainter::gap(qreal height)
{
    // Space that does not fit is dropped at the page's end, not carried over to the next page, and
    // the room that place() works out does not become negative.
    m_y = std::min(m_y + height, m_body.bottom());
}

void GiftListPainter::blankLine()
{
    gap(QFontMetricsF(font(10), &m_device).lineSpacing());
}

// On the page when it fits; else on the next page, or split between its text lines where
// even a page of its own is too short.
void GiftListPainter::place(const Row &row)
{
    qreal from = 0;
    while (from < row.height) {
        const qreal room = m_body.bottom() - m_y;
        qreal to = row.height;
        if (to - from > room) {
            // newPage() leaves m_pageFresh true, so a row that is still too high the next time
            // round is cut instead of turning pages without end.
            if (!m_pageFresh) {
                newPage();
                continue;
            }
            to = from + cut(row, from, room);
        }
        drawSlice(row, from, to);
        from = to;
        // Only between two slices: a row that just fills the page leaves the turn to whatever
        // follows, so no empty page comes after the last row.
        if (from < row.height)
            newPage();
    }
    m_pageFresh = false;
}

// The most of the row from `from` that fits in the room and ends below a text line.
qreal GiftListPainter::cut(const Row &row, qreal from, qreal room) const
{
    qreal best = 0;
    for (const LaidCell &cell : row.cells) {
        for (int i = 0; i < cell.layout->lineCount(); ++i) {
            const QTextLine line = cell.layout->lineAt(i);
            const qreal bottom = row.padding + line.y() + line.height() - from;
            if (bottom > 0 && bottom <= room)
                best = std::max(best, bottom);
        }
    }
    // When no text line fits, the whole room is used, so that place() still gets further down the
    // row.
    return best > 0 ? best : room;
}

void GiftListPainter::drawSlice(const Row &row, qreal from, qreal to)
{
    if (m_counting) {
        // The same step as at the end of the drawing path, so that both passes break pages at the
        // same places.
        m_y += to - from;
        return;
    }
    const bool whole = from == 0 && to == row.height;
    for (const LaidCell &cell : row.cells) {
        const QRectF rect(cell.left, m_y, cell.width, to - from);
        if (row.shaded)
            m_painter.fillRect(rect, titleShade);
        // Moved up by what earlier pages took: for a slice from 22 and a padding of 2, the text
        // line at 20 lands exactly at m_y.
        const QPointF origin(cell.left + row.padding, m_y + row.padding - from);
        m_painter.save();
        m_painter.setPen(Qt::black);
        if (whole) {
            cell.layout->draw(&m_painter, origin);
        } else {
            // Each text line once, on the page where it begins.
            m_painter.setClipRect(rect);
            for (int i = 0; i < cell.layout->lineCount(); ++i) {
                const QTextLine line = cell.layout->lineAt(i);
                const qreal top = row.padding + line.y();
                if (top >= from && top < to)
                    line.draw(&m_painter, origin);
            }
        }
        // Also takes off a split row's clip before the border is drawn, since half of the border's
        // pen width falls outside the rectangle.
        m_painter.restore();
        if (row.bordered) {
            m_painter.setPen(QPen(Qt::black, points(0.4)));
            m_painter.drawRect(rect);
        }
    }
    m_y += to - from;
}

// The facts that tell whose list it is, at the top of every page; cut off below a quarter
// of the page, where only a name far longer than the taxpayer table holds would reach.
void GiftListPainter::startPage()
{
    m_y = m_body.top();
    // Drawn directly and not through place(), which could call newPage() and so come back here.
    drawSlice(m_head, 0, std::min(m_head.height, m_body.height() / 4));
    if (!m_counting) {
        m_painter.setPen(QPen(Qt::black, points(0.4)));
        m_painter.drawLine(QPointF(m_body.left(), m_y), QPointF(m_body.right(), m_y));
    }
    gap(points(8));
    m_pageFresh = true;
}

void GiftListPainter::finishPage()
{
    // The number of pages is not known yet, and the painter has not begun.
    if (m_counting)
        return;
    const QFont number = font(10);
    m_painter.setFont(number);
    m_painter.setPen(Qt::black);
    const QString text = QStringLiteral("pagina %1 van %2").arg(m_page).arg(m_pages);
    const QFontMetricsF metrics(number, &m_device);
    // Stands in the margin below the body, so it takes no room from the rows and m_y stays as it
    // is.
    m_painter.drawText(QPointF(m_body.right() - metrics.horizontalAdvance(text),
                               m_body.bottom() + metrics.ascent() + points(5)),
                       text);
}

void GiftListPainter::newPage()
{
    // Comes before the device's new page and the higher m_page, because the number belongs to the
    // page being left.
    finishPage();
    if (!m_counting)
        m_device.newPage();
    ++m_page;
    startPage();
    // Set only while the gift lines are placed, so the column titles repeat within the table and
    // not above the sums.
    if (m_titleRow) {
        place(*m_titleRow);
        // place() has just cleared the flag. A page with only the titles must still count as
        // fresh, or a row too high for the rest of it would be sent on to a new page again and
        // again.
        m_pageFresh = true;
    }
}

void GiftListPainter::paintHeading()
{
    paragraph(GiftListDocument::title(m_list), font(16, true));
    QString whose;
    if (m_list.role == 1)
        whose = QStringLiteral("Giften van de belastingplichtige");
    else if (m_list.role == 2)
        whose = QStringLiteral("Giften van de partner")
                + (m_list.partnerName.isEmpty() ? QString()
                                                : QStringLiteral(": ") + m_list.partnerName);
    // A role other than 1 or 2 gets no such line; the head then shows its number.
    if (!whose.isEmpty())
        paragraph(whose, font(11, true));
    paragraph(QStringLiteral("Afgedrukt op ")
                  + m_list.printed.toString(QStringLiteral("dd-MM-yyyy")),
              font(10));
    blankLine();
}

bool GiftListPainter::paintLines(const Progress &progress)
{
    const qsizetype total = m_list.lines.size();
    if (!tell(progress, 0))
        return false;
    if (m_list.lines.isEmpty()) {
        blankLine();
        paragraph(QStringLiteral("Er zijn geen giften ingevoerd."), font(10));
        blankLine();
        return true;
    }
    // Room for the widest amount the grid takes, "€ -100.000.000,00", on one line.
    const Columns columns{{0.2, 0.58, 0.22}, true};
    Row titles = layRow(columns,
                        {{QStringLiteral("Categorie")},
                         {QStringLiteral("Omschrijving")},
                         {QStringLiteral("Bedrag"), Qt::AlignRight}},
                        font(10, true));
    titles.shaded = true;
    gap(points(6));
    place(titles);
    // Set only after the titles are placed, so that a page turned for them does not show them
    // twice. It points to a local, so each way out of the loop has to clear it.
    m_titleRow = &titles;
    int page = m_page;
    for (qsizetype i = 0; i < total; ++i) {
        const GiftListLine &line = m_list.lines[i];
        place(layRow(columns,
                     {{categoryText(line.category)},
                      {line.description},
                      {line.amount ? AmountText::euros(*line.amount) : QString(), Qt::AlignRight}},
                     font(10)));
        // Progress is told once for a line that ended on another page, even if it ran over
        // several, and not for lines that stay on the same page.
        if (m_page != page) {
            page = m_page;
            if (!tell(progress, i + 1)) {
                m_titleRow = nullptr;
                return false;
            }
        }
    }
    m_titleRow = nullptr;
    return tell(progress, total);
}

// The sums, then what they mean for the deduction: the threshold, the part of the normal
// gifts above it, the periodic gifts in full; for a fiscal partner the share and both parts.
void GiftListPainter::paintSums()
{
    gap(points(10.5));
    sumRows({{QStringLiteral("Normale giften"), AmountText::euros(m_list.normalGifts())},
             {QStringLiteral("Giften ( periodiek )"), AmountText::euros(m_list.periodicGifts())}});
    sumRows({{QStringLiteral("Totaal giften"), AmountText::euros(m_list.total())}}, true);
    gap(points(6));
    QList<std::pair<QString, QString>> deduction{
        {QStringLiteral("Drempel"), AmountText::euros(m_list.threshold)},
        {QStringLiteral("Boven de drempel"), AmountText::euros(m_list.aboveThreshold())},
        {QStringLiteral("Periodieke giften (volledig aftrekbaar)"),
         AmountText::euros(m_list.periodicGifts())},
    };
    // With a share of 30 these rows show "30,00 %" and the 70 and 30 percent parts of the total.
    if (m_list.fiscalPartner) {
        deduction.append({QStringLiteral("Aandeel partner"),
                          AmountText::grouped(m_list.partnerShare) + QStringLiteral(" %")});
        deduction.append(
            {QStringLiteral("Deel belastingplichtige"), AmountText::euros(m_list.taxpayerPart())});
        deduction.append({QStringLiteral("Deel partner"), AmountText::euros(m_list.partnerPart())});
    }
    sumRows(deduction);
}

void GiftListPainter::sumRows(const QList<std::pair<QString, QString>> &rows, bool bold)
{
    const Columns columns{{0.7, 0.3}, false};
    // Each row is placed by itself, so a page may turn between two sums.
    for (const auto &[label, value] : rows)
        place(layRow(columns, {{label}, {value, Qt::AlignRight}}, font(10, bold)));
}
