#include "WindowFixture.h"
#include "WindowSettingsFile.h"

#include "controls/AdvStatusBar.h"
#include "controls/StatusPanelTexts.h"
#include "controls/SumLineDBEdit.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GTDBForm.h"
#include "window/BevelPanel.h"
#include "window/HoofdDesign.h"
#include "window/PageControl.h"
#include "window/PageTabBar.h"
#include "window/ThresholdBar.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {

using WindowSettingsFile::dword;

// The amounts a line can hold, from one digit to the limit, with their minus.
const double lineAmounts[] = {1,          -22,      333,       -4444,    55555,
                              -666666,    7777777,  -12345678, 12345678, 100000000,
                              -100000000, 99999999, -88888888};

// A window size: the outer size a user has stored, or none for the design client area.
struct SizeCase
{
    std::string name;
    QSize outer;
};

void PrintTo(const SizeCase &c, std::ostream *os)
{
    *os << c.name;
}

class WholeTextTest
    : public WindowFixture
    , public ::testing::WithParamInterface<SizeCase>
{
protected:
    // The stored size of the case; the design case stores the size whose client area is
    // the design's, found from a first window's chrome.
    void openAtSize()
    {
        QSize outer = GetParam().outer;
        if (outer.isEmpty()) {
            openWindow();
            const QSize chrome = window->frameGeometry().size() - window->centralWidget()->size();
            window->close();
            window.reset();
            outer = QSize(HoofdDesign::ClientWidth, HoofdDesign::ClientHeight) + chrome;
        }
        ASSERT_TRUE(
            WindowSettingsFile::write(db.dir() + "/HKCU.reg", {dword("Width", outer.width()),
                                                               dword("Height", outer.height())}));
        openWindow();
        ASSERT_EQ(window->frameGeometry().size(), outer);
        if (GetParam().outer.isEmpty()) {
            ASSERT_EQ(window->centralWidget()->size(),
                      QSize(HoofdDesign::ClientWidth, HoofdDesign::ClientHeight));
        }
    }

    void addAmountLines()
    {
        for (double amount : lineAmounts)
            db.addGift(taxpayer, "1", amount, "Rode Kruis");
    }

    static int advance(const QFont &font, const QString &text)
    {
        return QFontMetrics(font).horizontalAdvance(text);
    }
};

} // namespace

// Every title, amount and category is drawn in its column with room to spare for a space
// between the titles; the three columns are in sight beside the scroll bar.
TEST_P(WholeTextTest, GridTitlesAndAmountsFitTheirColumns)
{
    addAmountLines();
    openAtSize();
    DataGrid *grid = window->DBGrid_Giften;
    const QFont titleFont = grid->horizontalHeader()->font();
    const int space = advance(titleFont, QStringLiteral(" "));
    int columns = 0;
    for (int c = 0; c < 3; ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(advance(titleFont, title) + space, grid->columnWidth(c)) << title.toStdString();
        columns += grid->columnWidth(c);
    }
    EXPECT_LE(columns, grid->viewport()->width());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    // The cells are drawn 2 pixels from the left and 3 from the right edge.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        for (int c : {0, 2}) {
            const QString text = grid->model()->index(row, c).data().toString();
            EXPECT_LE(advance(grid->font(), text) + 5, grid->columnWidth(c)) << text.toStdString();
        }
    const QStringList shown = {grid->model()->index(7, 2).data().toString(),
                               grid->model()->index(9, 2).data().toString(),
                               grid->model()->index(10, 2).data().toString()};
    EXPECT_EQ(shown, QStringList({"-12.345.678", "100.000.000", "-100.000.000"}));
}

// Each state text and role fits panel 0 and 2 of every bar, the name panel 1.
TEST_P(WholeTextTest, StatusPanelsHoldTheirTexts)
{
    openAtSize();
    showEveryPage();
    QStringList states;
    for (DataSetState s : {DataSetState::Inactive, DataSetState::Browse, DataSetState::Edit,
                           DataSetState::Insert, DataSetState::SetKey, DataSetState::CalcFields})
        states << *StatusPanelTexts::stateText(s);
    for (TAdvStatusBar *bar : {window->findChild<TAdvStatusBar *>("StatusBar_Giften"),
                               window->findChild<TAdvStatusBar *>("StatusBar_Aandeel"),
                               window->findChild<TAdvStatusBar *>("StatusBar_Overzicht")}) {
        const std::string name = bar->objectName().toStdString();
        for (const QString &state : states)
            EXPECT_LE(advance(bar->font(), state) + 2, bar->panelRect(0).width())
                << name << " " << state.toStdString();
        EXPECT_LE(advance(bar->font(), QStringLiteral(" Jansen")), bar->panelRect(1).width())
            << name;
        for (AangeverRole role : {AangeverRole(1), AangeverRole(2)})
            EXPECT_LE(advance(bar->font(), StatusPanelTexts::roleText(role)),
                      bar->panelRect(2).width())
                << name;
        EXPECT_LE(QFontMetrics(bar->font()).height(), bar->panelRect(0).height()) << name;
    }
}

// The captions grow with the window like the other 8-point texts and fit their tabs.
TEST_P(WholeTextTest, TabCaptionsScaleAndFitTheirTabs)
{
    openAtSize();
    auto *tabs = static_cast<PageTabBar *>(window->PageControl1->tabBar());
    const QFont font = tabs->font();
    EXPECT_EQ(tabs->tabRect(0).width(), (window->frameGeometry().width() - 12) / 3);
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect room = tabs->captionRect(i);
        EXPECT_LE(advance(font, tabs->tabText(i)), room.width()) << i;
        EXPECT_LE(QFontMetrics(font).height(), room.height()) << i;
    }
    // Capped at most to what the tab holds: never below the 8 point of the memo beside it.
    const int memoPixels = QFontInfo(window->Memo_Giften->font()).pixelSize();
    const int tabPixels = QFontInfo(font).pixelSize();
    EXPECT_LE(tabPixels, memoPixels);
    if (window->centralWidget()->height() > 3 * HoofdDesign::ClientHeight / 2) {
        EXPECT_GT(tabPixels, 11);
    }
}

// The remark is one line in its box, takes no typing and shows no scroll bar.
TEST_P(WholeTextTest, TheRemarkIsOneWholeReadOnlyLine)
{
    openAtSize();
    window->PageControl1->selectPage(2);
    QTextEdit *remark = window->RichEdit1;
    EXPECT_TRUE(remark->isReadOnly());
    EXPECT_FALSE(remark->verticalScrollBar()->isVisible());
    EXPECT_FALSE(remark->horizontalScrollBar()->isVisible());
    const QTextDocument *doc = remark->document();
    EXPECT_EQ(doc->firstBlock().layout()->lineCount(), 1);
    EXPECT_LE(doc->size().width(), remark->viewport()->width());
    EXPECT_LE(doc->size().height(), remark->viewport()->height());
}

// The five values: one column, right-aligned, each with room for the widest amount.
TEST_P(WholeTextTest, OverviewValuesShareOneRightAlignedColumn)
{
    db.addGift(taxpayer, "1", -100000000.0);
    db.addGift(taxpayer, "2", -100000000.0);
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = -100000000, GIFTEN_PU = -100000000 WHERE ID = ?",
            {taxpayer});
    openAtSize();
    window->PageControl1->selectPage(2);
    const QRect first = window->DBEdit1->geometry();
    for (DataEdit *edit : {window->DBEdit1, static_cast<DataEdit *>(window->DBLineEdit1),
                           window->DBEdit5, window->DBEdit6, window->DBEdit7}) {
        const std::string name = edit->objectName().toStdString();
        EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << name;
        EXPECT_EQ(edit->x(), first.x()) << name;
        EXPECT_EQ(edit->width(), first.width()) << name;
        // A line edit keeps 2 pixels free either side of its text.
        EXPECT_LE(advance(edit->font(), QStringLiteral("-100.000.000")) + 4, edit->width()) << name;
        EXPECT_LE(advance(edit->font(), edit->text()) + 4, edit->width()) << name;
        EXPECT_LE(edit->geometry().right() + edit->height(), window->Panel_Overzicht->width())
            << name;
    }
    EXPECT_EQ(window->DBEdit5->text(), QStringLiteral("-200.000.000"));
}

INSTANTIATE_TEST_SUITE_P(
    Window, WholeTextTest,
    ::testing::Values(SizeCase{"Design", {}}, SizeCase{"S1024x768", {1024, 768}},
                      SizeCase{"S1280x1024", {1280, 1024}}, SizeCase{"S1366x768", {1366, 768}},
                      SizeCase{"S1600x900", {1600, 900}}, SizeCase{"S1920x1080", {1920, 1080}},
                      SizeCase{"Tall700x1000", {700, 1000}}),
    [](const auto &param) { return param.param.name; });

using WholeTextWindowTest = WindowFixture;

// 326 / 1.200 / 1.526 line up by their last digit, the partners' parts too.
TEST_F(WholeTextWindowTest, TheWrittenOutSumLinesUpByDigit)
{
    db.addGift(taxpayer, "1", 326.0);
    db.addGift(taxpayer, "2", 1200.0);
    db.exec("UPDATE Tot_Pga SET NORM_GIFTEN = 326, GIFTEN_PU = 1200 WHERE ID = ?", {taxpayer});
    db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, 50, '1')",
            {taxpayer});
    openWindow();
    window->PageControl1->selectPage(2);
    QWidget *panel = window->Panel_Overzicht;
    panel->grab(); // the edits lay their text out when painted
    QList<int> rightEdges;
    QStringList texts;
    for (DataEdit *edit : {window->DBEdit1, static_cast<DataEdit *>(window->DBLineEdit1),
                           window->DBEdit5, window->DBEdit6, window->DBEdit7}) {
        texts << edit->text();
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
        const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        rightEdges << edit->mapTo(panel, cursor.center()).x();
    }
    EXPECT_EQ(texts, QStringList({"326", "1.200", "1.526", "763", "763"}));
    EXPECT_EQ(rightEdges, QList<int>(5, rightEdges.front()));
}

// A name as long as its field still shows whole beside the state and the role.
TEST_F(WholeTextWindowTest, ALongNameIsWholeInItsPanel)
{
    const QString name = QStringLiteral("Jansen-Van der Heijden Wassenaar");
    db.exec("UPDATE Belplichtige SET CORRESP_NAAM = ? WHERE ID = ?", {name.left(30), taxpayer});
    ASSERT_TRUE(WindowSettingsFile::write(db.dir() + "/HKCU.reg",
                                          {dword("Width", 1024), dword("Height", 768)}));
    openWindow();
    auto *bar = window->findChild<TAdvStatusBar *>("StatusBar_Giften");
    EXPECT_EQ(bar->shownText(1), " " + name.left(30));
    EXPECT_LE(QFontMetrics(bar->font()).horizontalAdvance(bar->shownText(1)),
              bar->panelRect(1).width());
    EXPECT_LE(QFontMetrics(bar->font()).horizontalAdvance(StatusPanelTexts::roleText(1)),
              bar->panelRect(2).width());
}

// Scrolled to the end, the last line and the top one lie whole below the titles.
TEST_F(WholeTextWindowTest, TheLastLineIsWholeWhenScrolledToTheEnd)
{
    for (int i = 0; i < 92; ++i)
        db.addGift(taxpayer, "1", i + 1.0, QStringLiteral("regel %1").arg(i + 1));
    openWindow();
    DataGrid *grid = window->DBGrid_Giften;
    grid->setFocus();
    press(Qt::Key_End, Qt::ControlModifier);
    grid->scrollToBottom();
    QCoreApplication::processEvents();
    const QRect viewport = grid->viewport()->rect();
    const QRect last = grid->visualRect(grid->model()->index(91, 1));
    EXPECT_TRUE(viewport.contains(last))
        << last.y() << "+" << last.height() << " in " << viewport.height();
    const QRect top = grid->visualRect(grid->model()->index(grid->rowAt(0), 1));
    EXPECT_GE(top.top(), 0);
    EXPECT_LE(grid->horizontalHeader()->geometry().bottom(), grid->viewport()->geometry().top());
    EXPECT_GE(grid->horizontalHeader()->height(), grid->horizontalHeader()->sizeHint().height());
}

namespace {

struct BarCase
{
    std::string name;
    double normal;
    double periodic;
    double threshold;
};

void PrintTo(const BarCase &c, std::ostream *os)
{
    *os << c.name;
}

class ThresholdLabelsTest
    : public WindowFixture
    , public ::testing::WithParamInterface<BarCase>
{
};

} // namespace

// Apart in their row and inside the bar's box, however large or small the parts.
TEST_P(ThresholdLabelsTest, TheBarsLabelsNeverOverlap)
{
    const BarCase &c = GetParam();
    for (QSize outer : {QSize(1024, 768), QSize(700, 500), QSize(1920, 1080)}) {
        openWindow();
        window->GTDBForm1->resizeForm(outer);
        showEveryPage();
        auto *bar = window->findChild<ThresholdBar *>("PaintBox_Drempel");
        bar->setAmounts(Money::tryFromDouble(c.normal).value(),
                        Money::tryFromDouble(c.periodic).value(),
                        Money::tryFromDouble(c.threshold).value());
        const QList<QRect> labels = bar->labelRects();
        ASSERT_FALSE(labels.isEmpty());
        const int space = QFontMetrics(bar->font()).horizontalAdvance(QLatin1Char(' '));
        for (qsizetype i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(bar->rect().contains(labels[i])) << outer.width() << " label " << i;
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].adjusted(-space, 0, space, 0).intersects(labels[j]))
                    << outer.width() << " labels " << i << " and " << j;
        }
        window->close();
        window.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Window, ThresholdLabelsTest,
                         ::testing::Values(BarCase{"UnderTheThreshold", 326, 0, 1235},
                                           BarCase{"TinyPartOfAHugeThreshold", 5, 0, 100000000},
                                           BarCase{"AllFourParts", 99999999, 100000000, 1},
                                           BarCase{"JustOverWithPeriodic", 1001, 7, 1000}),
                         [](const auto &param) { return param.param.name; });
