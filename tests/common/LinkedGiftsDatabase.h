#pragma once

#include "LinkedGifts.h"
#include "TempDatabase.h"

#include <QList>
#include <QString>

// A real return database holding taxpayer "A", without a fiscal partner, with gift lines of
// his, and the taxpayer table with those lines linked, not yet open: a test first puts in
// place what the tables are to meet.
class LinkedGiftsDatabase
{
public:
    struct Line
    {
        QString cat;
        double amount;
        QString description = QStringLiteral("gift");
    };

    explicit LinkedGiftsDatabase(const QList<Line> &lines = {});

    // Opens the tables on taxpayer A; false when he is not found.
    bool open() { return t.open(id); }

    TempDatabase db;
    const int id;
    LinkedGifts t;
};
