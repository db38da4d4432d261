#pragma once

#include "CaseName.h"
#include "RecordingGiftsView.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "data/DataModule.h"
#include "data/HostCallContext.h"

#include <gtest/gtest.h>

class Table;

// A gift line as the host stored it.
struct GiftLine
{
    QVariant cat;
    QVariant amount;
    QString aangever = QStringLiteral("1");
};

// A return database with the taxpayer of the call and another taxpayer who has lines,
// totals and a share of his own, and a data module working on it for a recording window.
class GiftDataFixture : public ::testing::Test
{
protected:
    GiftDataFixture();

    void addGifts(const QList<GiftLine> &lines);
    // What a call does up to the user's first key: records the call and opens the tables.
    void openCall(AangeverRole role, int taxpayerId);
    void openCall(AangeverRole role = 1) { openCall(role, taxpayer); }
    // Starts editing a gift line and cancels, which makes the sums count as stale.
    void touchGiftLines();
    // What leaving the gifts page does.
    void leaveGiftsPage();
    // What closing the window does.
    void closeCall();

    // Appends a gift line through the module, left pending.
    void typeGift(const QString &cat, const QString &amount);
    // Starts editing the share row (creating it when there is none) and types the share.
    void typeShare(const QString &share);
    // One stored field of the taxpayer's row in a table, by its stored name.
    QVariant stored(const QString &table, const QString &field, int id = -1);
    // The rows the module's table shows, each as the fields' values joined by "|".
    static QStringList shown(Table &table, const QStringList &fields);
    // Every row of every table of the return, or those of one ID, for telling what changed.
    QStringList snapshot(int id = -1);

    TempDatabase db;
    ScriptedDialogs dialogs;
    RecordingGiftsView view;
    TDataModule1 module;
    int taxpayer = 0;
    int other = 0;
};
