/*
 * Shows the report's rows in a table and opens the library's window for the selected one. The
 * table is filled from HostReport at construction and again after each library call, so it shows
 * what the tables hold by then. The library is held by reference and must outlive the window.
 */
#include "HostMainWindow.h"

#include "HostReport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

HostMainWindow::HostMainWindow(GiftenLibrary &library, AliasInfo alias)
    : m_library(library)
    , m_alias(std::move(alias))
    , m_taxpayers(new QTableWidget(this))
    , m_role(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("Aangifte (host)"));
    m_taxpayers->setColumnCount(static_cast<int>(HostReport::columnTitles().size()));
    m_taxpayers->setHorizontalHeaderLabels(HostReport::columnTitles());
    m_taxpayers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_taxpayers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_taxpayers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_taxpayers->verticalHeader()->hide();
    // The item's data is the role number that openGifts hands to the library; the text is just for
    // display.
    m_role->addItem(QStringLiteral("Belastingplichtige"), 1);
    m_role->addItem(QStringLiteral("Partner"), 2);
    auto *open = new QPushButton(QStringLiteral("Giften openen"), this);
    connect(open, &QPushButton::clicked, this, &HostMainWindow::openGifts);
    // The signal's row and column are dropped: openGifts goes by the table's current row, as it
    // does for the button.
    connect(m_taxpayers, &QTableWidget::cellDoubleClicked, this, &HostMainWindow::openGifts);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_role);
    buttons->addWidget(open);
    buttons->addStretch();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(m_taxpayers);
    layout->addLayout(buttons);
    setCentralWidget(central);
    resize(900, 400);
    refresh();
}

void HostMainWindow::refresh()
{
    // Without a current row currentRow is -1, which becomes the first row.
    const int selected = std::max(m_taxpayers->currentRow(), 0);
    const QList<TaxpayerTotals> rows = HostReport::read(m_alias);
    m_taxpayers->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = HostReport::cells(rows[r]);
        // The table owns its items and deletes the one it replaces, so refilling does not leak.
        for (int c = 0; c < cells.size(); ++c)
            m_taxpayers->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_taxpayers->resizeColumnsToContents();
    // Keeps the selection within a shorter list: row 4 remembered with 3 rows left selects row 2.
    m_taxpayers->selectRow(std::min(selected, static_cast<int>(rows.size()) - 1));
}

void HostMainWindow::openGifts()
{
    const int row = m_taxpayers->currentRow();
    if (row < 0)
        return;
    // Column 0 must stay the ID, as HostReport::cells puts it, because it is read back from the
    // cell's text.
    const int id = m_taxpayers->item(row, 0)->text().toInt();
    m_library.call(m_role->currentData().toInt(), id, *this);
    refresh();
}
