#pragma once

#include "report/GiftList.h"

#include <QByteArray>
#include <QString>

// The gift lines for a spreadsheet: UTF-8 with a byte-order mark, fields separated by ";",
// amounts with a decimal comma and no grouping, a header row, one row per line, rows ended by
// CR LF. A field holding ";", a quote or a line break is quoted, its quotes doubled. The
// sums are not part of it.
class GiftListCsv
{
public:
    static QByteArray text(const GiftList &list);
    // Replaces the file only when it is complete; the error's text when that failed.
    static QString save(const GiftList &list, const QString &path);

private:
    static QString field(const QString &value);
};
