/*
 * Builds the whole CSV text in memory, then hands it to WholeFile. Stored texts go through
 * field(); the labels, column titles and amounts are added as they are, since none of them holds a
 * separator or a quote.
 */
#include "report/GiftListCsv.h"

#include "platform/WholeFile.h"
#include "report/AmountText.h"

#include <QStringList>

namespace {

QString row(const QStringList &fields)
{
    return fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

} // namespace

QByteArray GiftListCsv::text(const GiftList &list)
{
    QString csv;
    for (const GiftListFact &fact : list.heading())
        csv += row({fact.label, field(fact.value)});
    csv += row(
        {QStringLiteral("Categorie"), QStringLiteral("Omschrijving"), QStringLiteral("Bedrag")});
    // Amounts are ours, a number each ("-34,50" too): they stay numbers for the spreadsheet.
    for (const GiftListLine &line : list.lines) {
        // A line without an amount gets an empty last field, so that every row of the table keeps
        // three fields.
        csv += row({field(line.category), field(line.description),
                    line.amount ? AmountText::plain(*line.amount) : QString()});
    }
    // The byte-order mark lets a spreadsheet recognise the text as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8();
}

QString GiftListCsv::field(const QString &value)
{
    // A spreadsheet takes a cell starting so for a formula; the quote makes it text.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Done before the test for quoting, so that one text can get both: =1;2 first becomes '=1;2
    // and then, for its semicolon, "'=1;2".
    const QString text = !value.isEmpty() && formulaStarts.contains(value.front())
                             ? QLatin1Char('\'') + value
                             : value;
    const bool quoted = text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"'))
                        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString GiftListCsv::save(const GiftList &list, const QString &path)
{
    return WholeFile::write(path, text(list));
}
