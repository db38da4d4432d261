#pragma once

#include <QChar>
#include <QString>

// Module-wide number and date formats. Every conversion between numbers or dates and text
// in the module reads them, for display and for parsing alike.
struct FormatSettings
{
    QString shortDateFormat;
    QString longDateFormat;
    QChar decimalSeparator;
    QChar thousandSeparator;
    QChar dateSeparator;
    QChar timeSeparator;
    QString currencySymbol;

    // What the system gave the module when it was loaded.
    static FormatSettings fromSystem();

    static FormatSettings &current();
};
