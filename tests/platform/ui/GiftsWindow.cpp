/*
 * Builds the window the grid tests work on: it seeds a temporary database, opens the gift table on
 * it, binds the controls, and waits until the window is active before giving the grid the focus.
 * Keys go to the focused widget, and waiting error reports are delivered after each one.
 */
#include "GiftsWindow.h"

#include "data/GiftTables.h"
#include "platform/EConvertError.h"
#include "platform/Guard.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

GiftsWindow::GiftsWindow(const QStringList &lines)
    : grid(new DataGrid(&window))
    , amountEdit(new DataEdit(&window))
    , other(new QLineEdit(&window))
{
    const int id = db.addTaxpayer(QStringLiteral("Jansen"), QString(), QStringLiteral("N"));
    for (const QString &line : lines) {
        const QStringList f = line.split(u'|');
        // The amount is passed before the description, so the parts are used out of order. Each
        // line needs all three.
        db.addGift(id, f[0], f[2].toDouble(), f[1]);
    }
    Guard::setHandler([this](const std::exception &e) -> Guard::Report {
        const bool convert = dynamic_cast<const EConvertError *>(&e);
        const QString error = QStringLiteral("%1: %2").arg(convert ? "EConvertError" : "other",
                                                           e.what());
        // The text is copied into the report, because the exception no longer exists when the
        // report runs.
        return [this, error] { errors << error; };
    });
    gifts.setDatabaseName(QStringLiteral("ZYL08"));
    gifts.setTableName(GiftTables::pgaGiften().name);
    gifts.setFieldDefs(GiftTables::pgaGiften().fields);
    gifts.setIndexName(QStringLiteral("Index_Pga_Giften"));
    gifts.open();
    source.setDataSet(&gifts);

    window.setGeometry(0, 0, 640, 420);
    grid->setObjectName(QStringLiteral("DBGrid_Giften"));
    grid->setGeometry(0, 0, 620, 217);
    grid->setColumns({{QStringLiteral("CAT"), QStringLiteral("CAT")},
                      {QStringLiteral("OMSCHRIJVING"), QStringLiteral("OMSCHRIJVING"), 400},
                      {QStringLiteral("BEDRAG"), QStringLiteral("BEDRAG"), 64, Qt::AlignRight}});
    grid->setDataSource(&source);
    amountEdit->setGeometry(0, 230, 120, 21);
    amountEdit->setDataField(&source, QStringLiteral("BEDRAG"));
    other->setGeometry(0, 260, 120, 21);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    focus(grid);
}

GiftsWindow::~GiftsWindow()
{
    // The handler refers to this object, so it must be gone before the members are.
    Guard::setHandler({});
}

void GiftsWindow::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    Guard::deliverReports();
}

void GiftsWindow::type(const QString &text)
{
    for (QChar c : text) {
        // The focus is looked up for each character, since the first one may open an editor that
        // has to receive the rest.
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        Guard::deliverReports();
    }
}

void GiftsWindow::focus(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), w);
}

QStringList GiftsWindow::stored()
{
    return db.rows(QStringLiteral("SELECT CAT, OMSCHRIJVING, BEDRAG FROM Pga_Giften ORDER BY NR"));
}
