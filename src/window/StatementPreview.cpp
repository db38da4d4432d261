/*
 * Shows statement transactions in a table and turns the ticked rows into gift lines. The
 * constructor fills one row per candidate and puts an event filter on the table, through which the
 * keys tick rows, set categories and accept the dialog. Ticks and categories live only in the
 * table's items, while descriptions and amounts stay in m_candidates; chosenLines joins the two by
 * row number. The rows must therefore keep the order of the candidates, and the table must not be
 * sorted.
 */
#include "window/StatementPreview.h"

#include "platform/Guard.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Amounts count in ten-thousandths of a euro: 12345000 units become 1234.5 and show as "1.234,50".
QString euros(const BankTransaction &t)
{
    return QLocale(QLocale::Dutch, QLocale::Netherlands)
        .toString(static_cast<double>(t.amount.units()) / 10000.0, 'f', 2);
}

} // namespace

StatementPreview::StatementPreview(const QList<GiftCandidate> &candidates, QWidget *parent)
    : QDialog(parent)
    , m_candidates(candidates)
{
    setObjectName(QStringLiteral("StatementPreview"));
    setWindowTitle(QStringLiteral("Importeren uit bankafschrift"));
    auto *layout = new QVBoxLayout(this);
    auto *help = new QLabel(QStringLiteral(
        "Vink met de spatiebalk de afschrijvingen aan die giften zijn; 1 of 2 kiest de "
        "categorie. Enter neemt de aangevinkte regels over, Escape breekt af."));
    help->setWordWrap(true);
    layout->addWidget(help);

    m_table = new QTableWidget(static_cast<int>(candidates.size()), Columns, this);
    m_table->setObjectName(QStringLiteral("TransactionTable"));
    // In the order of the Column enum, as are the texts in fillRow; a new column has to be added
    // in all three places.
    m_table->setHorizontalHeaderLabels({QString(), QStringLiteral("Datum"), QStringLiteral("Naam"),
                                        QStringLiteral("Bedrag"), QStringLiteral("CAT"),
                                        QStringLiteral("Opmerking"), QStringLiteral("IBAN"),
                                        QStringLiteral("Omschrijving")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the buttons instead of walking through the cells.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    for (int row = 0; row < candidates.size(); ++row)
        fillRow(row, candidates[row]);
    // Only after the rows are filled, as the widths come from their contents.
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The filter sees the keys before the table does, which would otherwise use Space and the
    // digits for its own selection and search.
    m_table->installEventFilter(this);
    layout->addWidget(m_table);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Overnemen"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuleren"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Wide enough for every column but the remittance text, within the window.
    const int wanted = m_table->horizontalHeader()->length() + 40;
    const int room = parent ? parent->width() - 40 : wanted;
    // With 940 wanted and a parent 800 wide, the room is 760 and so is the dialog. With a parent
    // 500 wide the room is 460, but the inner max keeps the upper bound at 600: std::clamp needs
    // it no lower than the lower one.
    resize(std::clamp(wanted, 600, std::max(600, room)), 420);
    m_table->setFocus();
    // Row 0 exists only when there are candidates; with none the current row stays -1.
    if (!candidates.isEmpty())
        m_table->setCurrentCell(0, Tick);
}

void StatementPreview::fillRow(int row, const GiftCandidate &candidate)
{
    const BankTransaction &t = candidate.transaction;
    const QStringList texts{QString(),
                            t.bookingDate.toString(QStringLiteral("dd-MM-yyyy")),
                            t.counterpartyName,
                            euros(t),
                            candidate.selectable() ? QStringLiteral("1") : QString(),
                            candidate.remark(),
                            t.counterpartyIban,
                            t.remittance};
    for (int column = 0; column < Columns; ++column) {
        auto *item = new QTableWidgetItem(texts[column]);
        // Replaces the default flags, which would make every cell editable and checkable.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (!candidate.selectable())
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        if (column == Amount)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table->setItem(row, column, item);
    }
    // Only these rows get a check box, which the mouse can tick as well. The others hold no check
    // state, which reads as unchecked, so chosenLines passes over them.
    if (candidate.selectable()) {
        QTableWidgetItem *tick = m_table->item(row, Tick);
        tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
    }
    m_table->item(row, Tick)->setToolTip(candidate.remark());
}

void StatementPreview::toggle(int row)
{
    // The row is -1 when the table has no current cell, and m_candidates may not be indexed with
    // it.
    if (row < 0 || !m_candidates[row].selectable())
        return;
    QTableWidgetItem *tick = m_table->item(row, Tick);
    tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void StatementPreview::setCategory(int row, const QString &category)
{
    // Sets the text only: choosing a category does not tick the row. Rows that cannot be chosen
    // keep theirs empty.
    if (row >= 0 && m_candidates[row].selectable())
        m_table->item(row, Category)->setText(category);
}

bool StatementPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_table || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Starts true, so only a key that reaches the default case, such as an arrow or Escape, goes
    // on to the table and from there to the dialog.
    bool handled = true;
    Guard::run([&] {
        const int row = m_table->currentRow();
        switch (key->key()) {
        case Qt::Key_Space:
            toggle(row);
            break;
        case Qt::Key_1:
            setCategory(row, QStringLiteral("1"));
            break;
        case Qt::Key_2:
            setCategory(row, QStringLiteral("2"));
            break;
        // Return is the main key and Enter the one on the keypad; both accept from within the
        // table, without going to a button first.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            break;
        default:
            handled = false;
        }
    });
    return handled;
}

QList<NewGiftLine> StatementPreview::chosenLines() const
{
    QList<NewGiftLine> lines;
    for (int row = 0; row < m_candidates.size(); ++row) {
        if (m_table->item(row, Tick)->checkState() != Qt::Checked)
            continue;
        // The category is read from the cell, where the 1 and 2 keys changed it; the candidate
        // does not know of the change.
        lines.append({m_table->item(row, Category)->text(), m_candidates[row].description,
                      m_candidates[row].transaction.amount});
    }
    return lines;
}
