/*
 * Decides how a gift line's cell looks and which guidance belongs to the selected column. Both
 * functions keep no state: the caller passes the cell, the edit mode, the threshold and the column
 * on each call, and colour writes its answer into the cell.
 */
#include "window/GiftGridPainter.h"

#include "data/GiftFields.h"
#include "platform/db/Field.h"
#include "platform/db/Money.h"
#include "platform/ui/GridCellPaint.h"

#include <QStringList>

const QColor GiftGridPainter::BrowseRow(0x00, 0x72, 0xA8);
const QColor GiftGridPainter::BrowseFocusedCell(0x00, 0x5E, 0x8A);
const QColor GiftGridPainter::EditRow(0xC0, 0xC0, 0xC0);
const QColor GiftGridPainter::EditFocusedCell(0x80, 0x80, 0x80);
const QColor GiftGridPainter::NegativeAmount(0xFF, 0x00, 0x00);

namespace {

bool isNegative(const QVariant &amount)
{
    // An amount not filled in is not negative, so it keeps its text colour.
    if (amount.isNull())
        return false;
    // Painting never throws: an amount beyond the money range goes by its sign.
    const std::optional<Money> money = Money::tryFromDouble(amount.toDouble());
    // An empty result means the amount doesn't fit Money; the double's own sign decides then.
    return money ? *money < Money() : amount.toDouble() < 0;
}

} // namespace

void GiftGridPainter::colour(GridCellPaint &cell, bool giftLineEditing)
{
    // Must precede the current row's test, whose white text replaces this red: red on the blue or
    // grey row would read badly.
    if (cell.field->fieldName() == GiftFields::BEDRAG && isNegative(cell.value(GiftFields::BEDRAG)))
        cell.text = NegativeAmount;
    if (cell.currentRow) {
        cell.background = giftLineEditing ? EditRow : BrowseRow;
        cell.text = Qt::white;
        if (cell.focused)
            cell.background = giftLineEditing ? EditFocusedCell : BrowseFocusedCell;
    } else {
        cell.background = Qt::white;
    }
}

QString GiftGridPainter::guidance(Money threshold, int selectedColumn)
{
    QStringList lines{QStringLiteral("> Op basis van het inkomen bedraagt de drempel: € ")
                      + threshold.toDisplayText()};
    // Column 0 gives three lines in all, columns 1 and 2 give two, and another column leaves the
    // threshold line alone.
    switch (selectedColumn) {
    case 0:
        lines << QStringLiteral("Categorie 1 = Normale giften")
              << QStringLiteral("Categorie 2 = Giften in vorm van periodieke uitkering");
        break;
    case 1:
        lines << QStringLiteral("Omschrijving");
        break;
    case 2:
        lines << QStringLiteral("Bedrag");
        break;
    default:
        break;
    }
    return lines.join(QLatin1Char('\n'));
}
