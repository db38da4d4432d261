#pragma once

#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// A shown, active window over the gift lines of a real database: a data grid on CAT,
// OMSCHRIJVING and BEDRAG, a data edit on BEDRAG and a plain line edit to move the focus
// to. Errors that reach the guard are recorded as their class name and message, when the
// guard reports them.
class GiftsWindow
{
public:
    // Seeds gift lines of one taxpayer, each "CAT|OMSCHRIJVING|BEDRAG".
    explicit GiftsWindow(const QStringList &lines = {});
    ~GiftsWindow();

    // Keys to whichever widget has the focus, one at a time, each followed by the error
    // reports it left for after the event.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString &text);
    void focus(QWidget *w);
    // Every stored gift line as "CAT|OMSCHRIJVING|BEDRAG", in key order.
    QStringList stored();
    QString fieldText(const QString &name) { return gifts.fieldByName(name).displayText(); }

    TempDatabase db;
    ScriptedDialogs dialogs;
    Table gifts;
    DataSource source;
    QWidget window;
    DataGrid *grid;
    DataEdit *amountEdit;
    QLineEdit *other;
    QStringList errors;
};
