#pragma once

#include "platform/db/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One gift line as stored: the category code ("1" normal, "2" periodic, or what the host
// stored), the description and the amount (none when empty).
struct GiftListLine
{
    QString category;
    QString description;
    std::optional<Money> amount;
};

// One fact of the heading every page and the export carry: "Naam" and "Jansen".
struct GiftListFact
{
    QString label;
    QString value;
};

// What the printed list and the export hold: the declarant, the gift lines in the grid's
// order, the threshold and the partner's share. The sums are taken from the lines listed,
// so they always match them.
struct GiftList
{
    qint32 taxpayerId = 0;
    QString taxpayerName;
    QString partnerName;
    qint32 role = 1; // 1 taxpayer, 2 partner
    bool fiscalPartner = false;
    Money threshold;
    Money partnerShare; // in percent
    QDate printed;
    QList<GiftListLine> lines;

    // Tells one client's list from another's: the taxpayer's name and ID, the year, whose
    // gifts they are.
    QList<GiftListFact> heading() const;
    Money normalGifts() const;
    Money periodicGifts() const;
    Money total() const { return normalGifts() + periodicGifts(); }
    // The part of the normal gifts above the threshold; never below zero.
    Money aboveThreshold() const;
    Money taxpayerPart() const;
    Money partnerPart() const;

private:
    Money sumOf(const QString &category) const;
};
