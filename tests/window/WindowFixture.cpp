/*
 * Prepares a database and a recorded host call, then drives a real window with key events. The
 * taxpayer reaches the window through the recorded call, not its constructor, so the record comes
 * first. Tests add their rows before openWindow and read the database back afterwards.
 */
#include "WindowFixture.h"

#include "data/HostCallContext.h"
#include "window/PageControl.h"

WindowFixture::WindowFixture()
    : previousHive(qgetenv("ZYL_HKCU"))
{
    // No stored window settings.
    qputenv("ZYL_HKCU", (db.dir() + "/HKCU.reg").toLocal8Bit());
    taxpayer = db.addTaxpayer("Jansen", "Pietersen", "J");
    db.addTotals(taxpayer);
}

WindowFixture::~WindowFixture()
{
    if (window && window->isVisible())
        window->close();
    // Destroyed before the tables close, since the window was built on this module.
    window.reset();
    module.CloseGiftTables();
    qputenv("ZYL_HKCU", previousHive);
}

void WindowFixture::openWindow(quintptr hostWindow, QPoint hostCorner)
{
    const qint32 rect[4] = {hostCorner.x(), hostCorner.y(), 0, 0};
    HostCallContext::record(1, taxpayer, hostWindow, rect);
    window = std::make_unique<TFrm_Hoofd>(module);
    window->show();
    window->activateWindow();
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QCoreApplication::processEvents();
}

void WindowFixture::press(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
}

void WindowFixture::type(const QString &text)
{
    for (QChar c : text) {
        // Focus is looked up anew for each character: in the grid, the first one can open a cell
        // editor that takes the rest.
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCoreApplication::processEvents();
    }
}

int WindowFixture::pageIndex()
{
    return window->PageControl1->currentIndex();
}

void WindowFixture::showEveryPage()
{
    PageControl &pages = *window->PageControl1;
    const int shown = pages.currentIndex();
    for (int page = 0; page < pages.count(); ++page)
        pages.showPageQuietly(page);
    pages.showPageQuietly(shown);
    QCoreApplication::processEvents();
}

QStringList WindowFixture::storedLines()
{
    // One string per line, such as "2|kerk|15|1".
    return db.rows("SELECT CAT, OMSCHRIJVING, BEDRAG, AANGEVER FROM Pga_Giften WHERE ID = ? "
                   "ORDER BY NR",
                   {taxpayer});
}
