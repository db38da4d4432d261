#pragma once

#include "report/GiftList.h"

#include <QByteArray>
#include <QString>

// The gift lines for a spreadsheet: UTF-8 with a byte-order mark, fields separated by ";",
// amounts with a decimal comma and no grouping, rows ended by CR LF. First the heading's
// facts, a row each ("Naam;Jansen"), then the column titles and one row per line. A text
// starting with "=", "+", "-", "@", a tab or a carriage return gets a leading "'", so that a
// spreadsheet shows it as text and runs no formula; a field holding ";", a quote or a line
// break is quoted, its quotes doubled. The sums are not part of it.
class GiftListCsv
{
public:
    static QByteArray text(const GiftList &list);
    // Replaces the file only when it is complete; the error's text when that failed.
    static QString save(const GiftList &list, const QString &path);

private:
    static QString field(const QString &value);
};
