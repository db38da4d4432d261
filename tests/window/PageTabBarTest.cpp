#include "../controls/Pictures.h"
#include "window/PageControl.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct HoverCase
{
    const char *name;
    int tab; // the tab the mouse rests on; -1: on the page, off the tabs
};

class PageTabHover : public ::testing::TestWithParam<HoverCase>
{
};

} // namespace

// Only the text of the tab under the mouse takes the highlight colour; the window's own
// colours do not reach the tabs.
TEST_P(PageTabHover, TheTabUnderTheMouseIsWrittenInTheHighlightColour)
{
    QWidget window;
    QPalette grey = window.palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    window.setPalette(grey);
    auto *pages = new PageControl(&window);
    pages->setGeometry(0, 0, 600, 300);
    for (const char *caption : {"Giften", "Aandeel in %", "Overzicht"})
        pages->addTab(new QWidget, QLatin1String(caption));
    pages->setTabWidth(196);
    pages->setTabHeight(30);
    window.resize(600, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTabBar *tabs = pages->tabBar();
    QTest::mouseMove(tabs, tabs->tabRect(1).center()); // arriving from another tab
    const int tab = GetParam().tab;
    const QPoint rest = tab >= 0 ? tabs->mapTo(&window, tabs->tabRect(tab).center())
                                 : QPoint(300, 100);
    QTest::mouseMove(&window, rest);
    QCoreApplication::processEvents();

    const QImage image = Pictures::grab(*tabs);
    const QString highlight = QApplication::palette(tabs).color(QPalette::Highlight).name();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(Pictures::extent(image, tabs->tabRect(i), highlight).isEmpty(), i != tab)
            << "tab " << i;
    EXPECT_EQ(tabs->palette().color(QPalette::Window),
              QApplication::palette(tabs).color(QPalette::Window));
}

INSTANTIATE_TEST_SUITE_P(Cases, PageTabHover,
                         ::testing::Values(HoverCase{"FirstTab", 0}, HoverCase{"LastTab", 2},
                                           HoverCase{"OffTheTabs", -1}),
                         [](const auto &test) { return std::string(test.param.name); });
