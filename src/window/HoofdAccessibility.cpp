/*
 * Gives the window's controls the names and descriptions that a screen reader speaks. The
 * constructor names what stands on the window from the start and then listens to the application's
 * focus changes, so that a grid cell's editor is named each time it gets the focus. The share and
 * totals pages have methods of their own, to be called after their controls are made, because each
 * method reads the control pointers straight from the form. The status bars get a function instead
 * of a fixed text: it looks up the taxpayer and the role at the moment it is called.
 */
#include "window/HoofdAccessibility.h"

#include "controls/AdvStatusBar.h"
#include "controls/StatusPanelTexts.h"
#include "controls/SumLineDBEdit.h"
#include "data/DataModule.h"
#include "data/HostCallContext.h"
#include "platform/Guard.h"
#include "platform/db/Table.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridInplaceEdit.h"
#include "window/BannerToolBar.h"
#include "window/BevelPanel.h"
#include "window/Hoofd.h"
#include "window/PageControl.h"
#include "window/StatusBarPanels.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QToolButton>

namespace {

void name(QWidget *control, const QString &text, const QString &description = QString())
{
    // Both texts are set on each call: without a description, an earlier one is replaced by an
    // empty string.
    control->setAccessibleName(text);
    control->setAccessibleDescription(description);
}

// A value beside its label takes the label's text as its name; so does the label.
void nameByLabel(QWidget *value, QLabel *label, const QString &description)
{
    // The captions end in spaces that only serve the layout, such as "Aandeel Partner   ";
    // trimmed, the name becomes "Aandeel Partner".
    const QString text = label->text().trimmed();
    name(label, text);
    name(value, text, description);
}

} // namespace

// The form owns this object as its Qt parent. The menu, the tool bar, the page control and the
// whole gifts page must exist already, since their pointers are used here unchecked.
HoofdAccessibility::HoofdAccessibility(TFrm_Hoofd &form, TDataModule1 &data)
    : QObject(&form)
    , m_form(form)
    , m_data(data)
{
    setObjectName(QStringLiteral("HoofdAccessibility"));
    nameControls();
    nameStatusBar(form.StatusBar_Giften, QStringLiteral("Statusbalk Giften"));
    // With this object as the context, Qt drops the connection when the object is destroyed, so
    // the lambda can't run on a dead one.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { Guard::run([&] { nameCellEditor(now); }); });
}

void HoofdAccessibility::nameControls()
{
    TFrm_Hoofd &f = m_form;
    name(f.MainMenu1, QStringLiteral("Menu"));
    name(f.ToolBar, QStringLiteral("Werkbalk"));
    name(f.SpeedButton1, QStringLiteral("Eurocalculator"),
         QStringLiteral("Start de eurocalculator"));
    name(f.SpeedButton2, QStringLiteral("Prullenbak"),
         QStringLiteral("Verwijdert de huidige giftregel, of op de pagina Aandeel in % het "
                        "aandeel van de partner"));
    name(f.SpeedButton3, QStringLiteral("Rekenmachine"), QStringLiteral("Start de rekenmachine"));
    name(f.PageControl1, QStringLiteral("Pagina's"),
         QStringLiteral("Giften, Aandeel in % en Overzicht"));
    // Pages whose controls are still to be built get their tab's caption as well.
    for (int page = 0; page < f.PageControl1->count(); ++page)
        name(f.PageControl1->widget(page), f.PageControl1->tabText(page));
    name(f.DBGrid_Giften, QStringLiteral("Giften"),
         QStringLiteral("Giftregels met categorie, omschrijving en bedrag"));
    name(f.Memo_Giften, QStringLiteral("Toelichting"),
         QStringLiteral("De drempel en een toelichting bij de gekozen kolom"));
    name(f.ProgressBar_Giften, QStringLiteral("Voortgang van de berekening"));
}

void HoofdAccessibility::nameSharePage()
{
    TFrm_Hoofd &f = m_form;
    name(f.Panel_Aandeel, QStringLiteral("Aandeel in %"));
    nameByLabel(f.DBEdit4, f.Label3, QStringLiteral("Het aandeel van de partner in procenten"));
    nameStatusBar(f.StatusBar_Aandeel, QStringLiteral("Statusbalk Aandeel in %"));
}

void HoofdAccessibility::nameTotalsPage()
{
    TFrm_Hoofd &f = m_form;
    name(f.Panel_Info, f.Panel_Info->caption().trimmed());
    name(f.Panel_Overzicht, QStringLiteral("Overzicht"));
    nameByLabel(f.DBEdit1, f.Label4, QStringLiteral("De som van de giften van categorie 1"));
    nameByLabel(f.DBLineEdit1, f.Label5, QStringLiteral("De som van de giften van categorie 2"));
    nameByLabel(f.DBEdit5, f.Label6, QStringLiteral("Normale en periodieke giften samen"));
    nameByLabel(f.DBEdit6, f.Label7, QStringLiteral("Het deel van de belastingplichtige"));
    nameByLabel(f.DBEdit7, f.Label8, QStringLiteral("Het deel van de partner"));
    name(f.RichEdit1, QStringLiteral("Opmerking"));
    name(f.ProgressBar1, QStringLiteral("Voortgang"));
    nameStatusBar(f.StatusBar_Overzicht, QStringLiteral("Statusbalk Overzicht"));
}

void HoofdAccessibility::nameStatusBar(TAdvStatusBar *bar, const QString &text)
{
    // Kept by the bar and run later, hence the capture of this object alone and nothing local to
    // the method. A panel other than the name and role panels gives an empty string.
    const auto spoken = [this](int panel) {
        Table &taxpayer = *m_data.Tbl_Belastingplichtige;
        const auto field = [&](const char *fieldName) {
            // A closed table counts as empty fields, so the lookup is made only while the table is
            // open.
            return taxpayer.isActive() ? taxpayer.fieldByName(QLatin1String(fieldName)).asString()
                                       : QString();
        };
        const AangeverRole role = HostCallContext::current().Role;
        if (panel == StatusBarPanels::NamePanel)
            return StatusPanelTexts::nameText(role, field("CORRESP_NAAM"), field("P_NAAM"));
        if (panel == StatusBarPanels::RolePanel)
            return StatusPanelTexts::roleText(role);
        return QString();
    };
    // In the order of the panels: the first entry describes panel 0, the last panel 3. A change in
    // the panels that HoofdDesign adds must be followed here; the loop below stops at the shorter
    // of the two.
    const QStringList purposes{QStringLiteral("Status"), QStringLiteral("Naam"),
                               QStringLiteral("Aangever"), QStringLiteral("Voortgang")};
    name(bar, text);
    bar->spokenText = spoken;
    for (int panel = 0; panel < bar->panelCount() && panel < purposes.size(); ++panel)
        bar->setPanelDescription(panel, purposes[panel]);
}

// The grid is found from the editor: while the window is being taken down, its members
// may already be gone.
void HoofdAccessibility::nameCellEditor(QWidget *now)
{
    // Null when the focus goes to another kind of widget or leaves the application; the search
    // then finds no grid and the method returns.
    auto *editor = qobject_cast<DataGridInplaceEdit *>(now);
    DataGrid *grid = nullptr;
    for (QWidget *w = editor ? editor->parentWidget() : nullptr; w && !grid; w = w->parentWidget())
        grid = qobject_cast<DataGrid *>(w);
    // The signal comes for the whole application, so an editor in another window's grid must be
    // passed over.
    if (!grid || grid->window() != &m_form)
        return;
    const QList<GridColumn> &columns = grid->columns();
    // Read at each focus change, since the selected column may differ from the last time. An index
    // outside the columns leaves the editor's name as it was.
    const int column = grid->selectedIndex();
    if (column >= 0 && column < columns.size())
        name(editor, columns[column].title, QStringLiteral("Cel van de giftregel"));
}
