/*
 * Checks a written amount against one pattern, strips and pads its digits as text, and only then
 * converts them to a whole number, so no floating-point rounding can creep in.
 */
#include "statements/StatementAmount.h"

#include <QRegularExpression>

namespace {

constexpr int MaxWholeDigits = 14;
constexpr int MaxDecimals = 4;

} // namespace

std::optional<StatementAmount> StatementAmount::parse(const QString &written)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]+)(?:[.,]([0-9]*))?$"));
    const QRegularExpressionMatch match = form.match(written);
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(1);
    QString decimals = match.captured(2);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() > MaxWholeDigits || decimals.size() > MaxDecimals)
        return std::nullopt;
    while (decimals.size() < 2)
        decimals.append(QLatin1Char('0'));
    // Units are ten-thousandths: "7,5" gives "7" and "50", then "75000", with text "7.50". At most
    // 14 + 4 digits always fit 64 bits.
    const QString units = whole + decimals.leftJustified(MaxDecimals, QLatin1Char('0'));
    return StatementAmount{Money::fromUnits(units.toLongLong()),
                           whole + QLatin1Char('.') + decimals};
}
