#pragma once

#include "data/GiftLineImport.h"
#include "statements/GiftCandidate.h"

#include <QDialog>

class QTableWidget;

// The transactions of a statement before they become gift lines: one row each, none ticked
// at first. Keyboard first: the arrows move, Space ticks, 1 or 2 sets the category, Enter
// takes the ticked rows over, Escape takes none. Rows that cannot be a gift of the year are
// greyed with the reason.
class StatementPreview : public QDialog
{
    Q_OBJECT
public:
    // What decides a row first; the long texts last.
    enum Column { Tick, Date, Name, Amount, Category, Remark, Iban, Remittance, Columns };

    StatementPreview(const QList<GiftCandidate> &candidates, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    // The lines of the ticked rows, in the statement's order.
    QList<NewGiftLine> chosenLines() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillRow(int row, const GiftCandidate &candidate);
    void toggle(int row);
    void setCategory(int row, const QString &category);

    QList<GiftCandidate> m_candidates;
    QTableWidget *m_table = nullptr;
};
