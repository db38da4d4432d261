#include "support/RegionalFormats.h"

#include "platform/FormatSettings.h"

void ApplyRegionalFormats()
{
    FormatSettings &formats = FormatSettings::current();
    // Date patterns in Qt's letters: MM is the month ("dd-mm-yy" in the system's letters).
    formats.shortDateFormat = QStringLiteral("dd-MM-yy");
    formats.longDateFormat = QStringLiteral("dd-MM-yyyy");
    formats.decimalSeparator = QLatin1Char(',');
    formats.thousandSeparator = QLatin1Char('.');
    formats.dateSeparator = QLatin1Char('-');
    formats.timeSeparator = QLatin1Char(':');
    formats.currencySymbol = QStringLiteral("€");
}
