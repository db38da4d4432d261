#pragma once

#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "data/DataModule.h"
#include "window/Hoofd.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A return database with one taxpayer and his totals row, a data module on it, and the
// gifts window of a call for that taxpayer, shown and active.
class WindowFixture : public ::testing::Test
{
protected:
    WindowFixture();
    ~WindowFixture() override;

    // Creates the window for the call and shows it; quintptr: the host window of the call,
    // hostCorner the left and top edge of the host's rectangle.
    void openWindow(quintptr hostWindow = 0, QPoint hostCorner = {});
    template<class W>
    W *find(const char *name)
    {
        W *w = window->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Keys to the focused widget, then what they queued.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void type(const QString &text);
    static QWidget *focused() { return QApplication::focusWidget(); }
    int pageIndex();
    // The share and overview pages are built when first shown: each is shown once, without
    // the steps of a page change, and the page shown before comes back.
    void showEveryPage();
    // The taxpayer's stored gift lines, CAT|OMSCHRIJVING|BEDRAG|AANGEVER ordered by NR.
    QStringList storedLines();

    ScriptedDialogs dialogs;
    TempDatabase db;
    QByteArray previousHive;
    TDataModule1 module;
    int taxpayer = 0;
    std::unique_ptr<TFrm_Hoofd> window;
};
