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
    // Read through the alias's own driver, as the host reads its tables.
    static QList<TaxpayerTotals> read(const AliasInfo &alias);
    static QStringList columnTitles();
    // The row's values in the order of the column titles.
    static QStringList cells(const TaxpayerTotals &row);
    static void print(const AliasInfo &alias, QTextStream &out);
};
