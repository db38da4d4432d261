#pragma once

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
    static QList<TaxpayerTotals> read(const QString &databaseFile);
    static QStringList columnTitles();
    // The row's values in the order of the column titles.
    static QStringList cells(const TaxpayerTotals &row);
    static void print(const QString &databaseFile, QTextStream &out);
};
