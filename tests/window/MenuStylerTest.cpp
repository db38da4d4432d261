/*
 * Puts a MenuStyler on the menu bar of a real window and compares single pixels of the painted bar
 * and its open menu with expected colours. The cases run this once with the colours the styler
 * starts with and once with colours handed to setColors. The bar is grabbed while its menu is the
 * active item, then the menu while its own item is.
 */
#include "window/MenuStyler.h"
#include "../controls/Pictures.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The colours are what the pixels must show. With colorsSet they are also what setColors is given;
// without it the case checks what the styler paints before any call to setColors.
struct LookCase
{
    const char *name;
    bool colorsSet;
    QColor selection;
    QColor iconColumn;
};

class MenuBarLook : public ::testing::TestWithParam<LookCase>
{
};

} // namespace

// The whole bar in the button colour, no line along its bottom; the selected item on the
// selection colour inside a border in the highlight colour, the other item as the bar. The
// open menu has the icon column and the selection in the menu colours.
TEST_P(MenuBarLook, TheBarMenuAndSelectedItemsInTheMenuColours)
{
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    QMenu *menu = bar->addMenu(QStringLiteral("Aangifte"));
    QAction *nieuw = menu->addAction(QStringLiteral("Nieuw"));
    QAction *help = bar->addAction(QStringLiteral("Help"));
    MenuStyler styler(bar);
    if (GetParam().colorsSet)
        styler.setColors({GetParam().iconColumn, GetParam().selection, Qt::darkGray, Qt::white});
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bar->setActiveAction(menu->menuAction());
    const QImage image = Pictures::grab(*bar);

    const QString button = bar->palette().color(QPalette::Button).name();
    const QRect selected = bar->actionGeometry(menu->menuAction());
    const QRect other = bar->actionGeometry(help);
    // Left end, middle of the unselected item and right end of the lowest pixel row: a line along
    // the bottom would replace the button colour there.
    for (int x : {0, other.center().x(), bar->width() - 1})
        EXPECT_EQ(Pictures::at(image, {x, bar->height() - 1}), button) << x;
    EXPECT_EQ(Pictures::at(image, other.topLeft() + QPoint(1, 1)), button);
    // Two pixels in from the corner is already inside the border, which the next two checks find
    // on the item's outermost row and column.
    EXPECT_EQ(Pictures::at(image, selected.topLeft() + QPoint(2, 2)), GetParam().selection.name());
    EXPECT_EQ(Pictures::at(image, {selected.center().x(), selected.top()}),
              bar->palette().color(QPalette::Highlight).name());
    EXPECT_EQ(Pictures::at(image, {selected.left(), selected.center().y()}),
              bar->palette().color(QPalette::Highlight).name());

    menu->setActiveAction(nieuw);
    const QImage opened = Pictures::grab(*menu);
    const QRect item = menu->actionGeometry(nieuw);
    // One active item read near both ends. The default colours are #c0c0c0 for both points, so it
    // is the ColoursSet case that tells the icon column from the selection.
    EXPECT_EQ(Pictures::at(opened, {item.left() + 5, item.center().y()}),
              GetParam().iconColumn.name());
    EXPECT_EQ(Pictures::at(opened, {item.right() - 3, item.center().y()}),
              GetParam().selection.name());
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuBarLook,
                         ::testing::Values(LookCase{"DefaultColours", false,
                                                    QColor(0xC0, 0xC0, 0xC0),
                                                    QColor(0xC0, 0xC0, 0xC0)},
                                           LookCase{"ColoursSet", true, QColor(0xAA, 0xE3, 0xFF),
                                                    QColor(0xDE, 0xDE, 0xDE)}),
                         [](const auto &test) { return std::string(test.param.name); });
