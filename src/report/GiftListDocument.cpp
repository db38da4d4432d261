#include "report/GiftListDocument.h"

#include "platform/WholeFile.h"
#include "report/AmountText.h"
#include "support/SharedConstants.h"

#include <QFont>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextTable>

namespace {

const QColor titleShade(0xD9, 0xE8, 0xF0);

QTextCharFormat textFormat(qreal points, bool bold = false)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

void writeCell(QTextTable &table, int row, int column, const QString &text,
               Qt::Alignment alignment = Qt::AlignLeft, bool bold = false)
{
    QTextCursor cell = table.cellAt(row, column).firstCursorPosition();
    QTextBlockFormat block = cell.blockFormat();
    block.setAlignment(alignment);
    cell.setBlockFormat(block);
    cell.insertText(text, textFormat(10, bold));
}

QString categoryText(const QString &code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("Normaal (1)");
    if (code == QLatin1String("2"))
        return QStringLiteral("Periodiek (2)");
    return code;
}

QString euros(Money amount)
{
    return QStringLiteral("€ ") + AmountText::grouped(amount);
}

QTextTableFormat tableFormat(const QList<qreal> &percentages, qreal border, qreal gapAbove)
{
    QTextTableFormat format;
    format.setTopMargin(gapAbove);
    QList<QTextLength> widths;
    for (qreal p : percentages)
        widths.append(QTextLength(QTextLength::PercentageLength, p));
    format.setColumnWidthConstraints(widths);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setBorder(border);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    return format;
}

} // namespace

GiftListDocument::GiftListDocument(const GiftList &list)
    : m_list(list)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(10);
    m_document.setDefaultFont(font);
    m_document.setMetaInformation(QTextDocument::DocumentTitle, title(list));
    QTextCursor cursor(&m_document);
    addHeading(cursor);
    addLines(cursor);
    addSums(cursor);
}

QString GiftListDocument::title(const GiftList &list)
{
    const QString name = list.taxpayerName;
    return QStringLiteral("Giften ") + CurrentYear
           + (name.isEmpty() ? QString() : QStringLiteral(" - ") + name);
}

void GiftListDocument::addHeading(QTextCursor &cursor) const
{
    cursor.insertText(title(m_list), textFormat(16, true));
    QString whose;
    if (m_list.role == 1)
        whose = QStringLiteral("Giften van de belastingplichtige");
    else if (m_list.role == 2)
        whose = QStringLiteral("Giften van de partner") + (m_list.partnerName.isEmpty()
                    ? QString() : QStringLiteral(": ") + m_list.partnerName);
    if (!whose.isEmpty()) {
        cursor.insertBlock();
        cursor.insertText(whose, textFormat(11, true));
    }
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Afgedrukt op ")
                          + m_list.printed.toString(QStringLiteral("dd-MM-yyyy")),
                      textFormat(10));
    cursor.insertBlock();
}

void GiftListDocument::addLines(QTextCursor &cursor) const
{
    if (m_list.lines.isEmpty()) {
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Er zijn geen giften ingevoerd."), textFormat(10));
        cursor.insertBlock();
        return;
    }
    QTextTableFormat format = tableFormat({20, 60, 20}, 0.5, 8);
    format.setHeaderRowCount(1);
    const int rows = static_cast<int>(m_list.lines.size()) + 1;
    QTextTable *table = cursor.insertTable(rows, 3, format);
    const QStringList titles{QStringLiteral("Categorie"), QStringLiteral("Omschrijving"),
                             QStringLiteral("Bedrag (€)")};
    for (int column = 0; column < 3; ++column) {
        QTextTableCellFormat shade;
        shade.setBackground(titleShade);
        table->cellAt(0, column).setFormat(shade);
        writeCell(*table, 0, column, titles[column],
                  column == 2 ? Qt::AlignRight : Qt::AlignLeft, true);
    }
    for (int row = 1; row < rows; ++row) {
        const GiftListLine &line = m_list.lines[row - 1];
        writeCell(*table, row, 0, categoryText(line.category));
        writeCell(*table, row, 1, line.description);
        writeCell(*table, row, 2, line.amount ? AmountText::grouped(*line.amount) : QString(),
                  Qt::AlignRight);
    }
    cursor.movePosition(QTextCursor::End);
}

void GiftListDocument::addSums(QTextCursor &cursor) const
{
    QList<std::pair<QString, QString>> sums{
        {QStringLiteral("Normale giften"), euros(m_list.normalGifts())},
        {QStringLiteral("Giften ( periodiek )"), euros(m_list.periodicGifts())},
        {QStringLiteral("Totaal giften"), euros(m_list.total())},
        {QStringLiteral("Drempel"), euros(m_list.threshold)},
        {QStringLiteral("Normale giften boven de drempel"), euros(m_list.aboveThreshold())},
    };
    if (m_list.fiscalPartner) {
        sums.append({QStringLiteral("Aandeel partner"),
                     AmountText::grouped(m_list.partnerShare) + QStringLiteral(" %")});
        sums.append({QStringLiteral("Deel belastingplichtige"), euros(m_list.taxpayerPart())});
        sums.append({QStringLiteral("Deel partner"), euros(m_list.partnerPart())});
    }
    QTextTable *table = cursor.insertTable(static_cast<int>(sums.size()), 2,
                                           tableFormat({70, 30}, 0, 14));
    for (int row = 0; row < sums.size(); ++row) {
        const bool total = row == 2;
        writeCell(*table, row, 0, sums[row].first, Qt::AlignLeft, total);
        writeCell(*table, row, 1, sums[row].second, Qt::AlignRight, total);
    }
    cursor.movePosition(QTextCursor::End);
}

void GiftListDocument::print(QPagedPaintDevice &device) const
{
    m_document.print(&device);
}

QString GiftListDocument::savePdf(const QString &path) const
{
    WholeFile file(path);
    if (const QString error = file.open(); !error.isEmpty())
        return error;
    {
        QPdfWriter writer(&file.device());
        // The document keeps a margin of its own.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        writer.setTitle(title(m_list));
        writer.setCreator(QStringLiteral("Giften"));
        print(writer);
    }
    return file.commit();
}
