/*
 * Makes the widgets of the gifts window, sets their fixed design geometry, colours and fonts, and
 * ties the data controls to their sources. The form's member pointers are the shared state: each
 * step stores the widgets it makes there, and later steps and other classes reach them through
 * these. Building the window as a whole comes first, as it makes the page control and the sheets;
 * the share and totals pages can be filled only after that. The helpers at the top hold what the
 * pages have in common, so that a change there reaches each page that uses them.
 */
#include "window/HoofdDesign.h"

#include "controls/AdvStatusBar.h"
#include "controls/SumLineDBEdit.h"
#include "data/DataModule.h"
#include "data/GiftFields.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "window/BannerToolBar.h"
#include "window/BevelPanel.h"
#include "window/CaptionLabel.h"
#include "window/Hoofd.h"
#include "window/MenuStyler.h"
#include "window/PageControl.h"
#include "window/ThresholdBar.h"
#include "window/TitleHeaderStyle.h"
#include "window/WindowFonts.h"
#include "window/WindowPictures.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QToolButton>

namespace {

const QColor pageBlue(0x00, 0x6A, 0x9D);
const QColor shareBlue(0x00, 0x65, 0x95);
const QColor titleBlue(0x00, 0x80, 0xC0);
const QColor yellow(0xFF, 0xFF, 0x00);
constexpr int PageWidth = 624;
// The bar covers 328 to 349 on its page. The memo of the gifts page ends at 224 + 97 = 321, which
// leaves 7 pixels between them.
constexpr int StatusBarTop = 328;
constexpr int StatusBarHeight = 21;

// The parent goes last to the constructor, after the extra arguments, so a class made here must
// take its parameters in that order. An invalid rectangle such as QRect() leaves the geometry to
// the caller.
template<class W, class... Args>
W *make(const char *name, QWidget *parent, const QRect &geometry, Args &&...args)
{
    auto *w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    if (geometry.isValid())
        w->setGeometry(geometry);
    return w;
}

void setColors(QWidget &w, QPalette::ColorRole background, const QColor &back,
               QPalette::ColorRole text, const QColor &fore)
{
    // A copy of the widget's palette with two roles replaced; the other roles stay as they were.
    // The roles differ by kind of widget: edits paint on Base with Text, panels and labels on
    // Window with WindowText.
    QPalette palette = w.palette();
    palette.setColor(background, back);
    palette.setColor(text, fore);
    w.setPalette(palette);
    w.setAutoFillBackground(true);
}

QLabel *label(const char *name, QWidget *parent, QPoint place, const QString &text)
{
    auto *l = make<CaptionLabel>(name, parent, QRect(), text);
    l->setFont(WindowFonts::sansSerif(WindowFonts::Point8, true));
    setColors(*l, QPalette::Window, Qt::transparent, QPalette::WindowText, Qt::white);
    // Undoes the filling that setColors switches on, so that the panel's colour shows behind the
    // text.
    l->setAutoFillBackground(false);
    // Only after the font is set, as the size follows from it. The spaces at the end of a caption
    // count in the width.
    l->adjustSize();
    l->move(place);
    return l;
}

QToolButton *speedButton(const char *name, QWidget *parent, int left, const QPixmap &glyph)
{
    auto *b = make<QToolButton>(name, parent, QRect(left, 1, 40, 39));
    b->setAutoRaise(true);
    // A click leaves the focus where it is, for instance in the grid row or field that the button
    // is to act on.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(QIcon(glyph));
    b->setIconSize(glyph.size());
    return b;
}

// Four panels: panel 0 is 100 wide and shows its text itself, panels 1 to 3 are owner-drawn. The
// accessible names and the progress bar rely on this order. With a name width of 200 the panels
// take 100 + 200 + 100 + 50 = 450 of the 624 pixels.
TAdvStatusBar *statusBar(const char *name, QWidget *page, int nameWidth)
{
    auto *bar = make<TAdvStatusBar>(name, page, QRect(0, StatusBarTop, PageWidth, StatusBarHeight));
    bar->addPanel(100);
    for (int width : {nameWidth, 100, 50})
        bar->addPanel(width, TAdvStatusBar::PanelStyle::OwnerDraw);
    bar->setFont(WindowFonts::sansSerif(WindowFonts::Point8, true));
    return bar;
}

QProgressBar *progressBar(const char *name, TAdvStatusBar *bar)
{
    // Lies over panel 3, the last one, as a child of the bar, so the bar must have its panels
    // already. The rectangle is taken once: the progress bar doesn't follow a later change of the
    // panels by itself.
    auto *progress = make<QProgressBar>(name, bar, bar->panelRect(3));
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setTextVisible(false);
    // Keeps the panel's width but is 21 - 5 = 16 pixels high, lower than the bar itself.
    progress->resize(progress->width(), StatusBarHeight - 5);
    return progress;
}

// A value of the totals page: no border, on the panel's colour, yellow type-writer text.
template<class E = DataEdit>
E *totalEdit(const char *name, QWidget *panel, int top, DataSource *source, const QString &field,
             int left = 150)
{
    // All values are equally wide, so those with the same left edge also end at the same right
    // edge: 150 + 100 = 250 for the upper three, 220 + 100 = 320 for the two parts.
    auto *edit = make<E>(name, panel, QRect(left, top, 100, 21));
    edit->setDataField(source, field);
    edit->setFrame(false);
    edit->setFont(WindowFonts::courierNew(WindowFonts::Point11, true));
    setColors(*edit, QPalette::Base, pageBlue, QPalette::Text, yellow);
    edit->setAutoSelect(false);
    // Right-aligned, so that the digits of a written-out sum line up.
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QWidget *page(PageControl *pages, const char *name, const QString &caption)
{
    // Made without a parent and handed to the page control. The order of the calls is the order of
    // the tabs: gifts 0, share 1, totals 2.
    auto *sheet = new QWidget;
    sheet->setObjectName(QLatin1String(name));
    pages->addTab(sheet, caption);
    return sheet;
}

} // namespace

// The order counts: the central widget is the parent of the tool bar and the page control, and the
// page control must exist before a page can be added to it.
void HoofdDesign::build(TFrm_Hoofd &form, TDataModule1 &data)
{
    form.setWindowTitle(QStringLiteral("Giften"));
    // CustomizeWindowHint switches off the default title bar buttons, so only those listed appear:
    // there is no minimize or maximize button.
    form.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                        | Qt::WindowContextHelpButtonHint);
    form.setFont(WindowFonts::sansSerif(WindowFonts::Point8));
    auto *client = new QWidget;
    setColors(*client, QPalette::Window, QColor(0xC0, 0xC0, 0xC0), QPalette::WindowText,
              form.palette().color(QPalette::WindowText));
    form.setCentralWidget(client);
    // A fixed border: the window's size is the program's alone (the scaler sets the client
    // area to the design's).
    form.setFixedSize(ClientWidth, ClientHeight);

    buildMenu(form);
    buildToolBar(form, client);
    // Directly below the 41 pixels of the tool bar; 41 + 377 = 418 is exactly ClientHeight, and
    // the width equals ClientWidth.
    form.PageControl1 = make<PageControl>("PageControl1", client, QRect(0, 41, 632, 377));
    form.PageControl1->tabBar()->setFont(WindowFonts::sansSerif(WindowFonts::Point8, true));
    buildGiftsPage(form, data);
    // Their contents come when each is first shown.
    form.TabSheet_Aandeel = page(form.PageControl1, "TabSheet_Aandeel",
                                 QStringLiteral("Aandeel in %"));
    form.TabSheet_Overzicht = page(form.PageControl1, "TabSheet_Overzicht",
                                   QStringLiteral("Overzicht"));
}

void HoofdDesign::buildMenu(TFrm_Hoofd &form)
{
    form.MainMenu1 = form.menuBar();
    form.MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    form.Aangifte1 = form.MainMenu1->addMenu(QStringLiteral("Aangifte"));
    form.Aangifte1->setObjectName(QStringLiteral("Aangifte1"));
    form.Nieuw1 = form.Aangifte1->addAction(QStringLiteral("Nieuw"));
    form.Nieuw1->setObjectName(QStringLiteral("Nieuw1"));
    form.Nieuw1->setShortcut(QKeySequence(Qt::Key_Insert));
    form.Afsluiten1 = form.Aangifte1->addAction(QStringLiteral("Afsluiten"));
    form.Afsluiten1->setObjectName(QStringLiteral("Afsluiten1"));
    form.Afsluiten1->setShortcut(QKeySequence(Qt::Key_F12));
    // An action right on the menu bar, not a menu: choosing it triggers it at once, with no list
    // to open.
    form.Help1 = form.MainMenu1->addAction(QStringLiteral("Help"));
    form.Help1->setObjectName(QStringLiteral("Help1"));
    // Insert and F12 work while this window is the active one, not from another window of the
    // program.
    for (QAction *action : {form.Nieuw1, form.Afsluiten1})
        action->setShortcutContext(Qt::WindowShortcut);
    form.XPMenu1 = new MenuStyler(form.MainMenu1, &form);
    form.XPMenu1->setObjectName(QStringLiteral("XPMenu1"));
}

void HoofdDesign::buildToolBar(TFrm_Hoofd &form, QWidget *client)
{
    form.ToolBar = make<BannerToolBar>("ToolBar", client, QRect(0, 0, ClientWidth, 41));
    form.ToolBar->setBackgroundColor(QColor(0xA8, 0xA8, 0xA8));
    // The buttons are 40 wide, so the left edges 0, 40 and 80 set them side by side without a gap.
    form.SpeedButton1 = speedButton("SpeedButton1", form.ToolBar, 0, WindowPictures::euroGlyph());
    form.SpeedButton2 = speedButton("SpeedButton2", form.ToolBar, 40,
                                    WindowPictures::wasteBasketGlyph());
    form.SpeedButton3 = speedButton("SpeedButton3", form.ToolBar, 80,
                                    WindowPictures::calculatorGlyph());
}

// Called from build before the other sheets are added, which makes this the first tab. Unlike
// those, its controls are made at once.
void HoofdDesign::buildGiftsPage(TFrm_Hoofd &form, TDataModule1 &data)
{
    QWidget *sheet = page(form.PageControl1, "TabSheet_Giften", QStringLiteral("Giften"));
    form.TabSheet_Giften = sheet;
    auto *grid = make<DataGrid>("DBGrid_Giften", sheet, QRect(-1, 0, 621, 217));
    grid->setDataSource(data.DtSrc_Pga_Giften);
    // The order of the columns is fixed by the layout pass, which takes 0 as the category, 1 as
    // the description and 2 as the amount, and makes room for the texts only with exactly three
    // columns. The widths here last until that pass sets its own.
    grid->setColumns({{GiftFields::CAT, QStringLiteral("CAT"), 0, Qt::AlignLeft},
                      {GiftFields::OMSCHRIJVING, QStringLiteral("OMSCHRIJVING"), 522, Qt::AlignLeft},
                      {GiftFields::BEDRAG, QStringLiteral("BEDRAG"), 64, Qt::AlignRight}});
    grid->setFont(WindowFonts::sansSerif(WindowFonts::Point8, true));
    grid->verticalHeader()->hide();
    grid->setHorizontalLinesOnly(true);
    grid->setTabKeyNavigation(true);
    // The layout pass takes the scroll bar's width off the room for the columns whatever the
    // number of rows. A bar that came and went would leave an empty strip beside the amounts.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->horizontalHeader()->setMinimumSectionSize(0); // the layout pass sets the widths
    grid->horizontalHeader()->setFont(WindowFonts::sansSerif(WindowFonts::Point11, true));
    auto *titles = new TitleHeaderStyle(titleBlue);
    // QWidget::setStyle does not take ownership, so the header is made the parent and deletes the
    // style along with itself.
    titles->setParent(grid->horizontalHeader());
    grid->horizontalHeader()->setStyle(titles);
    form.DBGrid_Giften = grid;

    auto *memo = make<QPlainTextEdit>("Memo_Giften", sheet, QRect(0, 224, 625, 97));
    // Tab passes the memo by, while a click still gives it the focus, so that its text can be
    // selected and copied.
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setReadOnly(true);
    memo->setPlainText(QStringLiteral("Memo_Giften"));
    memo->setFont(WindowFonts::sansSerif(WindowFonts::Point8, true));
    setColors(*memo, QPalette::Base, pageBlue, QPalette::Text, Qt::white);
    form.Memo_Giften = memo;

    form.StatusBar_Giften = statusBar("StatusBar_Giften", sheet, 200);
    // Needs the status bar of the line above, both as its parent and for the place of the panel.
    form.ProgressBar_Giften = progressBar("ProgressBar_Giften", form.StatusBar_Giften);
}

// Needs the sheet that build has made, and must run once only: a second call would add a second
// set of controls to the same sheet. The accessible names of this page can be given only
// afterwards.
void HoofdDesign::buildSharePage(TFrm_Hoofd &form, TDataModule1 &data)
{
    QWidget *sheet = form.TabSheet_Aandeel;
    form.Panel_Aandeel = make<BevelPanel>("Panel_Aandeel", sheet, QRect(1, 0, 621, 305), shareBlue);
    form.Panel_Aandeel->setBevels(true);
    form.Label3 = label("Label3", form.Panel_Aandeel, {12, 26},
                        QStringLiteral("Aandeel Partner   "));
    form.DBEdit4 = make<DataEdit>("DBEdit4", form.Panel_Aandeel, QRect(134, 22, 121, 21));
    // The one edit built here that isn't made read-only: the partner's share is entered in it,
    // whereas the totals page only shows results.
    form.DBEdit4->setDataField(data.DtSrc_GiftenAlg, GiftFields::AANDEELPARTNER);
    form.DBEdit4->setFont(WindowFonts::sansSerif(WindowFonts::Point8, true));
    form.StatusBar_Aandeel = statusBar("StatusBar_Aandeel", sheet, 200);
}

// Under the same conditions as the share page: after build, and once. The values on it all come
// from the totals source.
void HoofdDesign::buildTotalsPage(TFrm_Hoofd &form, TDataModule1 &data)
{
    QWidget *sheet = form.TabSheet_Overzicht;
    form.Panel_Info = make<BevelPanel>("Panel_Info", sheet, QRect(1, -2, 621, 21),
                                       QColor(0xFF, 0x00, 0x00));
    form.Panel_Info->setCaption(QStringLiteral(" INFORMATIE"));
    form.Panel_Info->setFont(WindowFonts::sansSerif(WindowFonts::Point8, true));
    setColors(*form.Panel_Info, QPalette::Window, QColor(0xFF, 0x00, 0x00), QPalette::WindowText,
              Qt::white);

    // Runs from 22 to 353 and so reaches below the top of the status bar at 328; what stands on
    // the panel must end above that line to stay visible. The remark, the lowest control, ends at
    // 261 + 29 = 290.
    BevelPanel *panel = make<BevelPanel>("Panel_Overzicht", sheet, QRect(0, 22, 625, 331), pageBlue);
    panel->setBevels(true);
    form.Panel_Overzicht = panel;
    form.Label4 = label("Label4", panel, {15, 26}, QStringLiteral("Normale giften   "));
    form.Label5 = label("Label5", panel, {15, 58}, QStringLiteral("Giften ( periodiek )   "));
    form.Label6 = label("Label6", panel, {15, 97}, QStringLiteral("Totaal giften   "));
    DataSource *totals = data.DtSrc_Totalen;
    form.DBEdit1 = totalEdit("DBEdit1", panel, 25, totals, GiftFields::NORM_GIFTEN);
    form.DBEdit1->setReadOnly(true);
    form.DBLineEdit1 = totalEdit<TDBLineEdit>("DBLineEdit1", panel, 57, totals,
                                              GiftFields::GIFTEN_PU);
    form.DBLineEdit1->setLineAfstand(5);
    form.DBLineEdit1->setSign(QStringLiteral("+"));
    form.DBLineEdit1->setSignSize(14);
    form.DBLineEdit1->setSignHeight(22);
    form.DBLineEdit1->setLineColor(Qt::black);
    form.DBLineEdit1->setLineDikte(0);
    // A sum the recalculation sets: typed over, it would reach the host beside the lines.
    form.DBLineEdit1->setReadOnly(true);
    form.DBEdit5 = totalEdit("DBEdit5", panel, 94, totals, GiftFields::CALC_TOTAAL);
    form.DBEdit5->setReadOnly(true);
    buildPartnerParts(form, panel, totals);
    // The gifts against the threshold, between the partners' parts and the remark.
    auto *bar = make<ThresholdBar>("PaintBox_Drempel", panel, QRect(15, 188, 590, 68), *totals);
    bar->setFont(WindowFonts::sansSerif(WindowFonts::Point8, true));
    setColors(*bar, QPalette::Window, pageBlue, QPalette::WindowText, Qt::white);

    auto *rich = make<QTextEdit>("RichEdit1", panel, QRect(14, 261, 589, 29));
    rich->setFrameShape(QFrame::NoFrame);
    // A fixed remark: one line, which the layout pass fits to the box, never scrolled.
    rich->setReadOnly(true);
    rich->setLineWrapMode(QTextEdit::NoWrap);
    rich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rich->setFont(WindowFonts::sansSerif(WindowFonts::Point8, true));
    rich->setPlainText(QStringLiteral("De drempel wordt alleen berekend over het bedrag van de "
                                      "normale giften (cat.1)'."));
    setColors(*rich, QPalette::Base, pageBlue, QPalette::Text, Qt::white);
    form.RichEdit1 = rich;

    // Tab goes from the normal gifts to the total, then to the remark and last to the periodic
    // gifts, which differs from the order on screen. Each call places its second widget right
    // after its first, so the three calls must stay in this order to form one chain.
    QWidget::setTabOrder(form.DBEdit1, form.DBEdit5);
    QWidget::setTabOrder(form.DBEdit5, form.RichEdit1);
    QWidget::setTabOrder(form.RichEdit1, form.DBLineEdit1);

    // Made after the panel, which it overlaps: of two siblings Qt draws the later one on top, so
    // the bar stays visible. Its name panel is 230 wide, 30 more than on the other pages.
    form.StatusBar_Overzicht = statusBar("StatusBar_Overzicht", sheet, 230);
    form.ProgressBar1 = progressBar("ProgressBar1", form.StatusBar_Overzicht);
}

// The taxpayer's and the partner's part of the total, below it; the window shows them only
// for a taxpayer with a fiscal partner.
void HoofdDesign::buildPartnerParts(TFrm_Hoofd &form, QWidget *panel, DataSource *totals)
{
    // The rows are 32 pixels apart, for the labels as for the values (129 and 161, 126 and 158).
    // Moving one of them means moving its partner, as well as checking the room above the
    // threshold bar.
    form.Label7 = label("Label7", panel, {15, 129}, QStringLiteral("Aandeel belastingplichtige   "));
    form.Label8 = label("Label8", panel, {15, 161}, QStringLiteral("Aandeel partner   "));
    // Right of the longer label.
    constexpr int left = 220;
    form.DBEdit6 = totalEdit("DBEdit6", panel, 126, totals, GiftFields::CALC_AANDEELBELPL, left);
    form.DBEdit7 = totalEdit("DBEdit7", panel, 158, totals, GiftFields::CALC_AANDEELPARTNER, left);
    for (DataEdit *edit : {form.DBEdit6, form.DBEdit7}) {
        edit->setReadOnly(true);
        // Read-only alone would still let Tab stop here; without focus both values stay out of the
        // tab order set for the page.
        edit->setFocusPolicy(Qt::NoFocus);
    }
}
