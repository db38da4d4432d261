#pragma once

#include "data/DataModule.h"
#include "platform/Dialogs.h"

#include <QStringList>

// One workstation's data module on the alias "ZYL08", driven by text commands the way a
// user drives the window, each answered with the lines it produced. Message boxes are
// answered with their first button and reported as "[caption] text"; an error that escapes
// a command is reported as "Fout: message".
//   open ID ROLE        a call for the taxpayer in that role: open the tables
//   type ROW FIELD TEXT edit the gift line in that row (from 0) and type the text
//   append CAT AMOUNT   append a gift line of that category and amount, left pending
//   post                store the pending gift line (as leaving the page does)
//   recalc              recalculate the category sums (as leaving the page does)
//   cancel              drop the pending changes of the gift line
//   refresh             read the gift lines again
//   show                the current gift line: state|CAT|BEDRAG
//   close               write back the totals and close the tables (as closing does)
class Workstation : public Dialogs
{
public:
    Workstation();
    ~Workstation() override;

    QStringList run(const QString &command);

protected:
    MessageButton present(MessageKind kind, const QString &caption, const QString &text,
                          const QList<MessageButton> &buttons) override;

private:
    void dispatch(const QStringList &words);
    void open(int taxpayer, int role);
    void type(int row, const QString &field, const QString &text);
    void append(const QString &cat, const QString &amount);
    QString currentLine();

    TDataModule1 m_module;
    QStringList m_reply;
};
