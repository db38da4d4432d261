/*
 * Tests three helpers for keyboard handling and errors. A key preview shows a window's key presses
 * to a handler before the focused control gets them, and must count a press once even when the
 * event travels up through the parents. A focus move is queued and takes effect when posted events
 * are delivered. The guard runs an action, passes what it throws to an installed handler or,
 * without one, to an error box, and holds reports back until events are processed.
 */
#include "platform/ui/KeyPreview.h"
#include "ScriptedDialogs.h"
#include "platform/EAbort.h"
#include "platform/EConvertError.h"
#include "platform/Guard.h"
#include "platform/ui/FocusMove.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Three line edits in an active window, the first one focused. Their order of creation is also
// their tab order, which the focus tests rely on.
struct ShownWindow
{
    ShownWindow()
    {
        window.setGeometry(0, 0, 300, 200);
        for (int i = 0; i < 3; ++i) {
            edits[i] = new QLineEdit(&window);
            edits[i]->setGeometry(0, i * 30, 100, 21);
        }
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edits[0]->setFocus();
    }

    QWidget window;
    QLineEdit *edits[3];
};

TEST(KeyPreview, TheWindowSeesEachKeyBeforeTheFocusedControlWhichStillGetsIt)
{
    ShownWindow w;
    QStringList seen;
    new KeyPreview(w.window, [&](QKeyEvent &key) {
        // The control's text is read at the moment of the call: for 'a' it is still empty, and for
        // 'b' it is "a". That shows the handler runs before the control changes.
        seen << QStringLiteral("window %1 before [%2]").arg(key.text(), w.edits[0]->text());
    });
    QObject::connect(w.edits[0], &QLineEdit::textEdited,
                     [&](const QString &t) { seen << QStringLiteral("control [%1]").arg(t); });

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));

    EXPECT_EQ(seen, QStringList({"window a before []", "control [a]", "window b before [a]",
                                 "control [ab]"}));
}

TEST(KeyPreview, KeysOfAnotherWindowOrOfAHiddenWindowAreNotSeen)
{
    ShownWindow w;
    int seen = 0;
    new KeyPreview(w.window, [&](QKeyEvent &) { ++seen; });
    QLineEdit elsewhere;
    elsewhere.show();

    QTest::keyClick(&elsewhere, 'x');
    w.window.hide();
    // The key is sent straight to the control, so it arrives although the window is hidden, and
    // the preview has to ignore it by itself.
    QTest::keyClick(w.edits[0], 'x');

    EXPECT_EQ(seen, 0);
    EXPECT_EQ(elsewhere.text(), QStringLiteral("x"));
}

// A key nobody in the window takes travels from the focused control up through its parents
// to the window: the same event, which the preview must count once.
struct IgnoringWindow
{
    IgnoringWindow()
    {
        window.setGeometry(0, 0, 300, 200);
        panel = new QWidget(&window);
        panel->setGeometry(0, 0, 200, 100);
        // A plain QWidget ignores key presses, so each one goes on to the panel and then to the
        // window.
        control = new QWidget(panel);
        control->setGeometry(10, 10, 50, 20);
        control->setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        control->setFocus();
    }

    QWidget window;
    QWidget *panel;
    QWidget *control;
};

// Sent the way Qt builds them, each on the stack of one call: later ones at the same place.
void press(QWidget &to, bool autoRepeat = false)
{
    // A later event can have the same address as an earlier one, so the address alone cannot tell
    // a new press from one seen before.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&to, &key);
}

void release(QWidget &to, bool autoRepeat = false)
{
    QKeyEvent key(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&to, &key);
}

// A sequence of keys and the number of handler calls it must give. Releases do not count, but
// auto-repeated presses do.
struct PressCase
{
    const char *name;
    std::function<void(QWidget &control)> keys;
    int presses;
};

// Lets GoogleTest print a failing case by its name, as the function inside it has no readable
// form.
void PrintTo(const PressCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeyPreviewPresses : public ::testing::TestWithParam<std::tuple<PressCase, bool>>
{
};

// With a box: the handler asks something, a key is typed into the box, and the box closes,
// leaving no control with the focus (as a window manager does until the window is active
// again) before the key goes on up to the window.
TEST_P(KeyPreviewPresses, EachPressReachesTheHandlerOnce)
{
    // No structured binding: clang before 16 cannot capture one.
    const auto &c = std::get<0>(GetParam());
    const bool asks = std::get<1>(GetParam());
    IgnoringWindow w;
    int handled = 0;
    new KeyPreview(w.window, [&](QKeyEvent &) {
        // Counts before anything else, so an F5 typed into the box would show up here if the
        // preview also took keys of a dialog that belongs to the window.
        ++handled;
        if (!asks)
            return;
        QDialog box(&w.window);
        auto *answer = new QLineEdit(&box);
        // exec() blocks, so the typing and closing are queued to run inside its event loop. The
        // captured locals stay alive because exec() returns before they go out of scope.
        QTimer::singleShot(0, &box, [&] {
            QTest::keyClick(answer, Qt::Key_F5);
            box.reject();
        });
        box.exec();
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
    });

    c.keys(*w.control);

    EXPECT_EQ(handled, c.presses);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPreviewPresses,
    ::testing::Combine(
        ::testing::Values(PressCase{"OneClick", [](QWidget &c) { QTest::keyClick(&c, Qt::Key_F5); },
                                    1},
                          PressCase{"TwoClicks",
                                    [](QWidget &c) {
                                        QTest::keyClick(&c, Qt::Key_F5);
                                        // The handler may have cleared the focus, so it is
                                        // restored to give the second click the same start as the
                                        // first.
                                        c.setFocus();
                                        QTest::keyClick(&c, Qt::Key_F5);
                                    },
                                    2},
                          PressCase{"TwoPressesOneRelease",
                                    [](QWidget &c) {
                                        // No release comes between the two presses, so a preview
                                        // that waited for one before counting again would report 1
                                        // instead of 2.
                                        press(c);
                                        c.setFocus();
                                        press(c);
                                        release(c);
                                    },
                                    2},
                          PressCase{"HeldDown",
                                    [](QWidget &c) {
                                        press(c);
                                        // Imitates auto-repeat, where every repeat is a release
                                        // followed by a press. With the first real press that
                                        // makes 1 + 2 = 3.
                                        for (int i = 0; i < 2; ++i) {
                                            c.setFocus();
                                            release(c, true);
                                            press(c, true);
                                        }
                                        release(c);
                                    },
                                    3}),
        ::testing::Bool()),
    [](const auto &test) {
        // The suffix keeps the names unique, because each sequence runs both with and without the
        // box, as in HeldDown and HeldDownAskingABox.
        return std::string(std::get<0>(test.param).name)
               + (std::get<1>(test.param) ? "AskingABox" : "");
    });

// As when an error ends the handling of a key: the control does not get what was refused.
TEST(KeyPreview, AKeyWhoseHandlerFailedGoesNoFurther)
{
    ShownWindow w;
    new KeyPreview(w.window, [](QKeyEvent &key) {
        if (key.text() == QLatin1String("a"))
            throw EAbort();
    });

    // Only 'a' makes the handler throw, so it is lost while "bc" arrives: one failure must not
    // block the keys after it.
    QTest::keyClicks(w.edits[0], QStringLiteral("abc"));

    EXPECT_EQ(w.edits[0]->text(), QStringLiteral("bc"));
}

TEST(FocusMove, MovesAfterTheCurrentEventsAlongTheTabOrderSkippingHiddenControls)
{
    ShownWindow w;
    w.edits[1]->hide();

    FocusMove::queueNext(w.window);
    // Queuing alone must not move the focus; that happens when the posted events are sent.
    EXPECT_TRUE(w.edits[0]->hasFocus());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(w.edits[2]->hasFocus());

    FocusMove::queuePrevious(w.window);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(w.edits[0]->hasFocus());
}

TEST(FocusMove, TheOnlyTabStopKeepsTheFocus)
{
    ShownWindow w;
    // The other two edits are ruled out in different ways, one by its focus policy and one by
    // being disabled, so the search has to come back to where it began.
    w.edits[1]->setFocusPolicy(Qt::NoFocus);
    w.edits[2]->setEnabled(false);

    FocusMove::queueNext(w.window);
    QCoreApplication::sendPostedEvents();

    EXPECT_TRUE(w.edits[0]->hasFocus());
}

struct GuardCase
{
    const char *name;
    std::function<void()> action;
    QStringList handled;
};

class GuardTest : public ::testing::TestWithParam<GuardCase>
{
};

TEST_P(GuardTest, WhatAHandlerThrowsGoesToTheInstalledHandler)
{
    QStringList handled;
    Guard::setHandler([&](const std::exception &e) {
        // Gives null for other types. It also depends on the guard passing on the original object,
        // since a copy made as std::exception would lose the derived type.
        const bool convert = dynamic_cast<const EConvertError *>(&e);
        handled << QStringLiteral("%1 %2").arg(convert ? "convert" : "other", e.what());
        return Guard::Report();
    });
    Guard::run(GetParam().action);
    // The handler writes to a local list, so it is removed before that list goes out of scope.
    Guard::setHandler({});
    EXPECT_EQ(handled, GetParam().handled);
}

// The thrown 42 is no std::exception and so arrives with a general message. EAbort ends the action
// silently: its expected list is empty, just like that of an action that throws nothing.
INSTANTIATE_TEST_SUITE_P(
    Errors, GuardTest,
    ::testing::Values(GuardCase{"convert",
                                [] { throw EConvertError(QStringLiteral("'x' bad")); },
                                {"convert 'x' bad"}},
                      GuardCase{"standard", [] { throw std::runtime_error("boom"); }, {"other boom"}},
                      GuardCase{"unknown", [] { throw 42; }, {"other Onbekende fout"}},
                      GuardCase{"abort", [] { throw EAbort(); }, {}}, GuardCase{"none", [] {}, {}}),
    [](const auto &c) { return std::string(c.param.name); });

TEST(Guard, WithoutAHandlerTheErrorIsShownInAnErrorBox)
{
    ScriptedDialogs dialogs;
    Guard::run([] { throw Exception(QStringLiteral("Kapot")); });
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Kapot"));
}

// Nothing is shown while the failing handlers run: their boxes come once the event loop
// runs, in the order of their errors, and before a box that a later handler shows itself.
TEST(Guard, ReportsWaitForTheEventLoopInTheOrderOfTheirErrors)
{
    ScriptedDialogs dialogs;
    const auto failing = [](const char *text) {
        Guard::run([text] { throw Exception(QString::fromLatin1(text)); });
    };
    failing("Eerste");
    failing("Tweede");
    // Asks for what has been shown so far, because messages() in the test above already finds the
    // box without the test processing any events.
    EXPECT_TRUE(dialogs.shownSoFar().isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shownSoFar().size(), 2);

    failing("Derde");
    // "Derde" is still waiting here, as no events ran since it failed. The warning must let it go
    // first, or the boxes would appear out of order.
    Dialogs::warning(QStringLiteral("Zelf getoond"));
    EXPECT_EQ(dialogs.texts(), QStringList({"Eerste", "Tweede", "Derde", "Zelf getoond"}));
}

} // namespace
