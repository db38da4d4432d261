#pragma once

#include "platform/db/AliasFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

// What the host reads back from its tables, per taxpayer.
struct TaxpayerTotals
{
    int id = 0;
    QString name;
    QString fiscaalPartner;
    int giftLines = 0;
    QVariant normGiften;
    QVariant giftenPu;
    QVariant giftenAandeelPar;
    QVariant drGiften;
    QVariant pgaGiften;
};

class HostReport
{
public:
    // The database file when it is there but is no regular file (a pipe, a device, a folder),
    // which the report never opens: opening a pipe would wait for a writer for ever.
    static QString notAFile(const AliasInfo &alias);
    // Read through the alias's own driver, as the host reads its tables; nothing from what
    // is no regular file.
    static QList<TaxpayerTotals> read(const AliasInfo &alias);
    static QStringList columnTitles();
    // The row's values in the order of the column titles.
    static QStringList cells(const TaxpayerTotals &row);
    // False, saying why, when it cannot be read.
    static bool print(const AliasInfo &alias, QTextStream &out);
};
