/*
 * Checks by pixel what TDBLineEdit makes appear around itself on its parent: a line below the edit
 * and a sign to its right. The fixture builds a form, a panel and the edit; a test changes values,
 * calls show() and reads colours from a picture. Tests of marks that are already painted use
 * panelOnScreen(), because panelPicture() paints anew and would hide a stale mark. The form owns
 * the panel and the edit through Qt's parent tree, so the raw pointers are not deleted here.
 */
#include "controls/SumLineDBEdit.h"
#include "controls/SansSerifFace.h"

#include "Pictures.h"
#include "QtPrinters.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString panelBlue = QStringLiteral("#006a9d");
const QString white = QStringLiteral("#ffffff");
const QString black = QStringLiteral("#000000");
const QString formGrey = QStringLiteral("#c0c0c0");
const QString plainGreen = QStringLiteral("#208020");

void paintBackground(QWidget &widget, const QString &color)
{
    QPalette palette = widget.palette();
    palette.setColor(widget.backgroundRole(), QColor(color));
    widget.setPalette(palette);
    // Without this a child widget leaves its background to its parent, and the colour set above
    // would not show.
    widget.setAutoFillBackground(true);
}

// Takes any widget without a parent and makes it a coloured child; the parent then owns it. The
// parent is set before the geometry, because the geometry counts in the parent's coordinates.
QWidget *addChild(QWidget *child, QWidget *parent, const QString &name, const QRect &geometry,
                  const QString &color)
{
    child->setParent(parent);
    child->setObjectName(name);
    child->setGeometry(geometry);
    paintBackground(*child, color);
    return child;
}

// The overview page's corner: a form with the blue panel and the sum-line edit on it, with
// the layout's values and the white line colour the window gives it.
class SumLineDBEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.setObjectName(QStringLiteral("Frm_Hoofd"));
        form.resize(632, 418);
        paintBackground(form, formGrey);
        panel = addChild(new QFrame, &form, QStringLiteral("Panel_Overzicht"),
                         QRect(0, 22, 625, 331), panelBlue);
        edit = new TDBLineEdit(panel);
        edit->setObjectName(QStringLiteral("DBLineEdit1"));
        edit->setGeometry(150, 57, 100, 21);
        edit->setLineAfstand(5);
        edit->setSign(QStringLiteral("+"));
        edit->setSignSize(14);
        edit->setSignHeight(22);
        edit->setLineColor(Qt::white);
        edit->setLineDikte(0);
    }

    void show()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        Pictures::settle();
    }

    // A picture in the panel's coordinates: painted afresh, or as the screen shows it.
    QImage panelPicture() { return Pictures::grab(*panel); }
    // The panel's geometry is relative to the form, which is the window in the picture. Cutting it
    // out moves the panel's top from y = 22 to 0, so both kinds of picture use the same
    // coordinates.
    QImage panelOnScreen() { return Pictures::onScreen(form).copy(panel->geometry()); }

    QWidget form;
    QWidget *panel = nullptr;
    TDBLineEdit *edit = nullptr;
};

// The rows of column x holding a colour, between y = from and y = to.
QList<int> rowsOf(const QImage &image, int x, int from, int to, const QString &color)
{
    // Both ends count, and the rows come out in rising order, so a test can compare them with a
    // literal list.
    QList<int> rows;
    for (int y = from; y <= to; ++y)
        if (Pictures::at(image, {x, y}) == color)
            rows.append(y);
    return rows;
}

TEST_F(SumLineDBEditTest, WorkedExampleLineRunsAt83From152To255)
{
    show();
    const QImage picture = panelPicture();
    // The edit ends at y = 57 + 21 = 78, and the distance of 5 puts the line at 83. It runs from
    // 150 + 2 = 152 to 150 + 100 + 5 = 255. The searched area is wider than the line, so a line
    // that is too long or too thick also fails.
    EXPECT_EQ(Pictures::extent(picture, QRect(140, 79, 130, 10), white),
              QRect(QPoint(152, 83), QPoint(255, 83)));
}

TEST_F(SumLineDBEditTest, WorkedExampleSignAt262And56In14PointsOnThePanelBlue)
{
    show();
    const QImage picture = panelPicture();
    const QFont face = SansSerifFace::font(19, false);
    // The cell starts 12 right of the edit, at 150 + 100 + 12 = 262, and the sign height of 22
    // above the edit's bottom, at 78 - 22 = 56.
    const QRect cell(QPoint(262, 56),
                     QSize(QFontMetrics(face).horizontalAdvance("+"), QFontMetrics(face).height()));
    EXPECT_EQ(Pictures::at(picture, cell.topLeft()), panelBlue);
    // The area starts at x = 256, one past the line's last pixel, so white found here belongs to
    // the sign.
    const QRect plus = Pictures::extent(picture, QRect(256, 40, 60, 40), white);
    ASSERT_FALSE(plus.isEmpty());
    EXPECT_TRUE(cell.contains(plus)) << "plus at " << plus.x() << "," << plus.y();

    // Draws the same character in the same face on a picture of its own. Comparing the sizes of
    // the white parts checks the font size without fixing the shape of the glyph in numbers.
    QImage reference(cell.size(), QImage::Format_RGB32);
    reference.fill(Qt::black);
    QPainter painter(&reference);
    painter.setFont(face);
    painter.setPen(Qt::white);
    painter.drawText(0, QFontMetrics(face).ascent(), "+");
    // The painter must let go of the image before its pixels are read.
    painter.end();
    EXPECT_EQ(plus.size(), Pictures::extent(reference, reference.rect(), white).size());
}

struct ThicknessCase
{
    int lineDikte;
    QList<int> rows;
};

class SumLineThicknessTest
    : public SumLineDBEditTest
    , public ::testing::WithParamInterface<ThicknessCase>
{
};

TEST_P(SumLineThicknessTest, LineIsAsThickAsThePenZeroCountingAsOne)
{
    edit->setLineDikte(GetParam().lineDikte);
    show();
    EXPECT_EQ(rowsOf(panelPicture(), 200, 78, 90, white), GetParam().rows);
}

// Width 0 still gives one row, as width 1 does. Width 3 spreads evenly around row 83, giving 82 to
// 84.
INSTANTIATE_TEST_SUITE_P(Widths, SumLineThicknessTest,
                         ::testing::Values(ThicknessCase{0, {83}}, ThicknessCase{1, {83}},
                                           ThicknessCase{3, {82, 83, 84}}));

TEST_F(SumLineDBEditTest, EmptySignDrawsTheLineAndNoSign)
{
    // On a plain parent a sign's background would be black.
    QWidget *plain = addChild(new QWidget, &form, QStringLiteral("Plain"), QRect(0, 22, 625, 331),
                              plainGreen);
    // The edit moves to the plain widget before the form is first shown, so the panel is never
    // painted with its marks.
    edit->setParent(plain);
    edit->setSign(QString());
    show();
    const QImage picture = Pictures::grab(*plain);
    EXPECT_EQ(rowsOf(picture, 200, 78, 90, white), QList<int>{83});
    // White alone would miss a background left without a character, so black is looked for as
    // well.
    EXPECT_TRUE(Pictures::extent(picture, QRect(256, 20, 80, 80), black).isEmpty());
    EXPECT_TRUE(Pictures::extent(picture, QRect(256, 20, 80, 80), white).isEmpty());
}

TEST_F(SumLineDBEditTest, PropertyChangeShowsOnlyAtTheNextPaint)
{
    show();
    edit->setLineColor(Qt::red);
    edit->setLineAfstand(10);
    edit->setSign(QStringLiteral("-"));
    // Lets any repaint that the setters might have asked for happen; the old line at 83 and the
    // old white sign must still stand afterwards.
    Pictures::settle();
    QImage screen = panelOnScreen();
    EXPECT_EQ(rowsOf(screen, 200, 78, 95, white), QList<int>{83});
    EXPECT_FALSE(Pictures::extent(screen, QRect(256, 40, 60, 40), white).isEmpty());

    // This update is what brings in all three new values: the line moves to 78 + 10 = 88 and turns
    // red, and no white of the old sign is left.
    edit->update();
    Pictures::settle();
    screen = panelOnScreen();
    EXPECT_EQ(rowsOf(screen, 200, 78, 95, white), QList<int>{});
    EXPECT_EQ(rowsOf(screen, 200, 78, 95, QStringLiteral("#ff0000")), QList<int>{88});
    EXPECT_TRUE(Pictures::extent(screen, QRect(256, 40, 60, 40), white).isEmpty());
}

TEST_F(SumLineDBEditTest, MoveWipesTheOldMarksAndDrawsNewOnes)
{
    show();
    edit->move(150, 157);
    Pictures::settle();
    const QImage screen = panelOnScreen();
    // The area spans x 140 to 329 and y 40 to 89, which takes in both the old line and the old
    // sign. The new line lies 100 lower, at 157 + 21 + 5 = 183.
    EXPECT_TRUE(Pictures::extent(screen, QRect(140, 40, 190, 50), white).isEmpty());
    EXPECT_EQ(Pictures::extent(screen, QRect(140, 179, 130, 10), white),
              QRect(QPoint(152, 183), QPoint(255, 183)));
    EXPECT_FALSE(Pictures::extent(screen, QRect(256, 140, 60, 40), white).isEmpty());
}

TEST_F(SumLineDBEditTest, HidingWipesTheMarks)
{
    show();
    edit->hide();
    Pictures::settle();
    EXPECT_TRUE(Pictures::extent(panelOnScreen(), QRect(140, 40, 190, 50), white).isEmpty());
}

// Where the edit sits, what colour its parent is, and the sign's background there.
struct BackgroundCase
{
    const char *name;
    // Makes or picks the parent when the test runs, because the fixture's form does not exist yet
    // when the table is built.
    std::function<QWidget *(QWidget &form)> parent;
    QString signBackground;
};

class SignBackgroundTest
    : public SumLineDBEditTest
    , public ::testing::WithParamInterface<BackgroundCase>
{
};

TEST_P(SignBackgroundTest, SignBackgroundComesFromAFormOrAPanelOnly)
{
    QWidget *parent = GetParam().parent(form);
    edit->setParent(parent);
    show();
    const QImage picture = Pictures::grab(*parent);
    EXPECT_EQ(Pictures::at(picture, {262, 56}), GetParam().signBackground);
    // The pixels just left of and just above the corner keep the parent's colour, so the sign's
    // background starts exactly at 262,56.
    EXPECT_EQ(Pictures::at(picture, {261, 56}), parent->palette().color(QPalette::Window).name());
    EXPECT_EQ(Pictures::at(picture, {262, 55}), parent->palette().color(QPalette::Window).name());
}

QWidget *plainWidget(QWidget &form)
{
    return addChild(new QWidget, &form, QStringLiteral("Panel_Plain"), QRect(0, 22, 625, 331),
                    plainGreen);
}

QWidget *unnamedFrame(QWidget &form)
{
    return addChild(new QFrame, &form, QStringLiteral("Frame_Plain"), QRect(0, 22, 625, 331),
                    plainGreen);
}

QWidget *otherPanel(QWidget &form)
{
    return addChild(new QFrame, &form, QStringLiteral("Panel_Other"), QRect(0, 22, 625, 331),
                    plainGreen);
}

QWidget *theForm(QWidget &form)
{
    // The panel covers the place of the sign on the form, so it has to go before the form's own
    // surface can be read there.
    form.findChild<QWidget *>(QStringLiteral("Panel_Overzicht"))->hide();
    return &form;
}

// The cases vary class and name apart: a QFrame named Panel_Other passes on its green, whereas a
// QFrame with another name, or a plain QWidget named Panel_Plain, leaves the sign on black.
INSTANTIATE_TEST_SUITE_P(Parents, SignBackgroundTest,
                         ::testing::Values(BackgroundCase{"Form", theForm, formGrey},
                                           BackgroundCase{"Panel", otherPanel, plainGreen},
                                           BackgroundCase{"FrameNotNamedPanel", unnamedFrame, black},
                                           BackgroundCase{"WidgetNamedPanel", plainWidget, black}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(SumLineDBEditTest, SignKeepsThePanelBackgroundOnALaterPlainParent)
{
    // Painting on the blue panel has to come first, as that is where the edit picks up the colour
    // it keeps.
    show();
    QWidget *plain = plainWidget(form);
    plain->show();
    edit->setParent(plain);
    // Changing the parent hides a widget in Qt, so the edit must be shown again, as must a child
    // added to a visible form.
    edit->show();
    Pictures::settle();
    // An edit that had not been on the panel would show black here, as the WidgetNamedPanel case
    // does.
    EXPECT_EQ(Pictures::at(Pictures::grab(*plain), {262, 56}), panelBlue);
}

TEST(SumLineDBEditDefaults, NewControlStartsWithTheDefaults)
{
    const TDBLineEdit edit;
    EXPECT_EQ(edit.LineAfstand(), 30);
    EXPECT_EQ(edit.Sign(), QString());
    EXPECT_EQ(edit.SignSize(), 10);
    EXPECT_EQ(edit.SignHeight(), 10);
    EXPECT_EQ(edit.LineColor(), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(edit.LineDikte(), 1);
}

TEST(SumLineDBEditDefaults, DefaultsDrawTheLine30BelowAndTheSign10Up)
{
    // The form is declared before the edit, so the edit is destroyed first and takes itself out of
    // the form. The other way round the form would delete an object on the stack.
    QWidget form;
    form.resize(300, 200);
    paintBackground(form, plainGreen);
    TDBLineEdit edit(&form);
    edit.setGeometry(20, 20, 100, 21);
    edit.setSign(QStringLiteral("+"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Pictures::settle();
    const QImage picture = Pictures::grab(form);
    // The edit's bottom is at 20 + 21 = 41; with the default distance of 30 the line falls on 71.
    // The default sign height of 10 puts the sign's top at 41 - 10 = 31, and its left side at 20 +
    // 100 + 12 = 132.
    EXPECT_EQ(rowsOf(picture, 60, 42, 80, white), QList<int>{71});
    EXPECT_EQ(Pictures::at(picture, {132, 31}), plainGreen);
    EXPECT_FALSE(Pictures::extent(picture, QRect(132, 31, 20, 20), white).isEmpty());
}

} // namespace
