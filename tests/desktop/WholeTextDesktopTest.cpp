#include "DesktopHost.h"
#include "DesktopScreen.h"
#include "TotalsInvariant.h"
#include "XInput.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int waitMs = 5000;

// Amounts of one to nine digits with their minus, in both categories.
const double amounts[] = {1,       -22,     333,       -4444,     55555,
                          -666666, 7777777, -12345678, 100000000, -100000000};

int advance(const QWidget &w, const QString &text)
{
    return w.fontMetrics().horizontalAdvance(text);
}

void expectGridWhole(const QTableView &grid)
{
    const QHeaderView &header = *grid.horizontalHeader();
    int columns = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        const QString title = grid.model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(advance(header, title + ' '), grid.columnWidth(c)) << title.toStdString();
        columns += grid.columnWidth(c);
    }
    EXPECT_LE(columns, grid.viewport()->width());
    // The cells' text starts 2 pixels from the left edge and ends 3 from the right.
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        for (int c : {0, 2}) {
            const QString text = grid.model()->index(row, c).data().toString();
            EXPECT_LE(advance(grid, text) + 5, grid.columnWidth(c)) << text.toStdString();
        }
}

// Grown with the window like the other 8-point texts (11 pixels in the design), and whole.
void expectTabsWhole(const QTabBar &tabs, int clientHeight)
{
    if (clientHeight >= 3 * 418 / 2) {
        EXPECT_GT(QFontInfo(tabs.font()).pixelSize(), 11);
    }
    for (int i = 0; i < tabs.count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(&tabs);
        option.shape = tabs.shape();
        option.rect = tabs.tabRect(i);
        option.text = tabs.tabText(i);
        const QRect room = tabs.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &tabs);
        EXPECT_LE(advance(tabs, tabs.tabText(i)), room.width()) << i;
        EXPECT_LE(tabs.fontMetrics().height(), room.height()) << i;
    }
}

// What a screen reader reads of each panel is what it shows, so it must fit the panel;
// panel 0's text starts 2 pixels in.
void expectPanelsWhole(QWidget &bar)
{
    QAccessibleInterface *panels = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(panels, nullptr);
    for (int i = 0; i < panels->childCount(); ++i) {
        const QAccessibleInterface *panel = panels->child(i);
        const QString text = panel->text(QAccessible::Name);
        const int indent = i == 0 ? 2 : 0;
        EXPECT_LE(advance(bar, text) + indent, panel->rect().width())
            << bar.objectName().toStdString() << " " << text.toStdString();
    }
}

void expectValueWhole(const QLineEdit &edit)
{
    // A line edit keeps 2 pixels free either side of its text.
    EXPECT_LE(advance(edit, edit.text()) + 4, edit.width()) << edit.objectName().toStdString();
}

} // namespace

// Page by page, every title, amount, caption, panel, label and value has room for its whole
// text in the font it is drawn in; the sums of the lines are the host's.
TEST(WholeTextDesktop, EveryTextFitsWithTheLargestAmounts)
{
    DesktopHost &host = DesktopHost::instance();
    ASSERT_TRUE(host.isLoaded()) << host.loadError().toStdString();
    host.storeWindowSettings({});
    TempDatabase &db = host.database();
    const int id = db.addTaxpayer("Bakker", "Mulder", "J");
    for (double amount : amounts) {
        db.addGift(id, "1", amount, "Rode Kruis");
        db.addGift(id, "2", amount, "Kerk");
    }
    db.addTotals(id, 1234.0);
    host.call(id, {0, 0}, [](QMainWindow &window) {
        auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, waitMs));
        for (int index = 0; index < 3; ++index) {
            SCOPED_TRACE(index);
            if (index > 0)
                XInput::key(QStringLiteral("Next"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return pages->currentIndex() == index; }, waitMs));
            QWidget *page = pages->currentWidget();
            if (auto *grid = page->findChild<QTableView *>(QStringLiteral("DBGrid_Giften")))
                expectGridWhole(*grid);
            expectTabsWhole(*pages->tabBar(), window.centralWidget()->height());
            for (QWidget *bar : page->findChildren<QWidget *>()) {
                if (bar->objectName().startsWith(QLatin1String("StatusBar_")))
                    expectPanelsWhole(*bar);
            }
            for (const QLabel *label : page->findChildren<QLabel *>()) {
                if (label->isVisible()) {
                    EXPECT_LE(advance(*label, label->text()), label->width())
                        << label->objectName().toStdString();
                }
            }
            for (const QLineEdit *edit : page->findChildren<QLineEdit *>())
                if (edit->isVisible())
                    expectValueWhole(*edit);
            DesktopScreen::shot(QStringLiteral("whole-text-page%1").arg(index));
        }
    });
    EXPECT_EQ(host.boxes(), QStringList());
    EXPECT_TRUE(totalsMatchLines(db, id));
}
