#include "window/MenuBarKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct MenuKeyCase
{
    const char *name;
    std::function<void(QWidget &control)> keys;
};

void PrintTo(const MenuKeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuBarKeysTest : public ::testing::TestWithParam<MenuKeyCase>
{
};

// The handler opens a box that leaves no control with the focus when it closes, as a window
// manager does until the window is active again; the key the control ignored then goes on up
// to the window, and must not open the menu bar a second time.
TEST_P(MenuBarKeysTest, TheMenuBarKeyReachesTheHandlerOnceAfterABox)
{
    QWidget window;
    window.setGeometry(0, 0, 300, 200);
    auto *control = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    control->setFocus();
    int handled = 0;
    new MenuBarKeys(window, [&] {
        ++handled;
        QDialog box(&window);
        QTimer::singleShot(0, &box, [&] { box.reject(); });
        box.exec();
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
    });

    GetParam().keys(*control);

    EXPECT_EQ(handled, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuBarKeysTest,
    ::testing::Values(MenuKeyCase{"F10", [](QWidget &c) { QTest::keyClick(&c, Qt::Key_F10); }},
                      MenuKeyCase{"AltAlone", [](QWidget &c) { QTest::keyClick(&c, Qt::Key_Alt); }}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
