/*
 * Fills the number and date formats from the system locale and keeps one changeable copy for the
 * module.
 */
#include "platform/FormatSettings.h"

#include <QLocale>

FormatSettings FormatSettings::fromSystem()
{
    const QLocale locale = QLocale::system();
    FormatSettings s;
    s.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    s.longDateFormat = locale.dateFormat(QLocale::LongFormat);
    s.decimalSeparator = locale.decimalPoint().at(0);
    // A locale without a group separator gets a comma, as at(0) needs a non-empty string.
    s.thousandSeparator = locale.groupSeparator().isEmpty() ? QChar(',')
                                                            : locale.groupSeparator().at(0);
    s.dateSeparator = QChar('/');
    s.timeSeparator = QChar(':');
    s.currencySymbol = locale.currencySymbol();
    return s;
}

FormatSettings &FormatSettings::current()
{
    // The locale is read once, at the first call.
    static FormatSettings settings = fromSystem();
    return settings;
}
