#include "window/Hoofd.h"

#include "controls/AdvStatusBar.h"
#include "controls/StatusPanelTexts.h"
#include "controls/SumLineDBEdit.h"
#include "data/DataModule.h"
#include "data/GiftFields.h"
#include "data/HostCallContext.h"
#include "platform/Dialogs.h"
#include "platform/EAbort.h"
#include "platform/Exception.h"
#include "platform/Guard.h"
#include "platform/db/EngineError.h"
#include "platform/db/Money.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/os/Registry.h"
#include "platform/ui/ControlFocus.h"
#include "platform/ui/DataEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataGridInplaceEdit.h"
#include "platform/ui/FocusMove.h"
#include "platform/ui/GTDBForm.h"
#include "platform/ui/GridCellPaint.h"
#include "platform/ui/HostWindow.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/SystemCommandMessage.h"
#include "platform/ui/SystemFrame.h"
#include "support/ErrorReporting.h"
#include "support/ExternalServices.h"
#include "support/KeyFilters.h"
#include "support/RegionalFormats.h"
#include "support/RegistrySettings.h"
#include "support/SharedConstants.h"
#include "window/BannerToolBar.h"
#include "window/BevelPanel.h"
#include "window/GiftGridPainter.h"
#include "window/GiftListCommands.h"
#include "window/GridEditorView.h"
#include "window/HoofdAccessibility.h"
#include "window/HoofdDesign.h"
#include "window/LayoutPass.h"
#include "window/MenuBarKeys.h"
#include "window/MenuStyler.h"
#include "window/PageControl.h"
#include "window/StatusBarPanels.h"
#include "window/TextRoom.h"
#include "window/WindowFocusedControl.h"
#include "window/WindowPictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <QtMath>

#include <initializer_list>

TFrm_Hoofd *Frm_Hoofd = nullptr;

namespace {

const QString giftLinesTable = QStringLiteral("Tbl_Pga_Giften");

// Runs a handler through the guard; true when it ended without an error.
bool guarded(const std::function<void()> &handler)
{
    bool ok = false;
    Guard::run([&] {
        handler();
        ok = true;
    });
    return ok;
}

void setEditColors(DataEdit &edit, const QColor &background, const QColor &text)
{
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    edit.setPalette(palette);
}

} // namespace

TFrm_Hoofd::TFrm_Hoofd(TDataModule1 &dataModule, QWidget *parent)
    : QMainWindow(parent)
    , m_data(dataModule)
{
    Frm_Hoofd = this;
    setObjectName(QStringLiteral("Frm_Hoofd"));
    HoofdDesign::build(*this, m_data);
    new GiftListCommands(*this, m_data);
    m_accessibility = new HoofdAccessibility(*this, m_data);
    connectHandlers();
    m_data.setView(this);
    GTDBForm1->create();
}

TFrm_Hoofd::~TFrm_Hoofd()
{
    // Destroying the children moves the focus; the handlers would read this dying window,
    // the grid's too (its cell editor checks its text as it loses the focus).
    disconnect(qApp, nullptr, this, nullptr);
    DBGrid_Giften->onEnter = nullptr;
    DBGrid_Giften->onExit = nullptr;
    DBGrid_Giften->onKeyDown = nullptr;
    DBGrid_Giften->onKeyPress = nullptr;
    if (DBEdit4)
        DBEdit4->onKeyPress = nullptr;
    qApp->removeEventFilter(this);
    if (m_data.view() == this)
        m_data.setView(nullptr);
    if (Frm_Hoofd == this)
        Frm_Hoofd = nullptr;
}

// ---- wiring

void TFrm_Hoofd::connectHandlers()
{
    connectCommands();
    connectControls();
    connectScaler();
    new KeyPreview(*this, [this](QKeyEvent &key) { GTDBForm1->keyDown(&key); });
    new MenuBarKeys(*this, [this] { FormSystemCommand(SystemCommand::MenuBar); });
    qApp->installEventFilter(this);
}

void TFrm_Hoofd::connectScaler()
{
    GTDBForm1 = new GTDBForm(this);
    GTDBForm1->GTClientWidth = HoofdDesign::ClientWidth;
    GTDBForm1->GTClientHeight = HoofdDesign::ClientHeight;
    GTDBForm1->setAlign(ToolBar, GTDBForm::Align::Top);
    GTDBForm1->setAlign(PageControl1, GTDBForm::Align::Client);
    GTDBForm1->setAlign(StatusBar_Giften, GTDBForm::Align::Bottom);
    autoSizeLabels(*this);
    const auto route = [this](void (TFrm_Hoofd::*handler)()) {
        return [this, handler] { Guard::run([this, handler] { (this->*handler)(); }); };
    };
    GTDBForm1->GTOnCreate = route(&TFrm_Hoofd::FormCreate);
    GTDBForm1->GTOnShow = route(&TFrm_Hoofd::FormShow);
    GTDBForm1->GTOnActivate = route(&TFrm_Hoofd::GTDBForm1GTOnActivate);
    GTDBForm1->GTOnResize = route(&TFrm_Hoofd::GTDBForm1GTOnResize);
    GTDBForm1->GTOnClose = [this](QCloseEvent *event) { closeForm(*event); };
    // The key preview guards it: a key whose handler failed goes no further.
    GTDBForm1->GTOnKeyDown = [this](QKeyEvent *key) { FormKeyDown(*key); };
}

void TFrm_Hoofd::connectCommands()
{
    const auto command = [this](auto *sender, auto signal, void (TFrm_Hoofd::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { Guard::run([this, handler] { (this->*handler)(); }); });
    };
    command(Nieuw1, &QAction::triggered, &TFrm_Hoofd::Nieuw1Click);
    command(Afsluiten1, &QAction::triggered, &TFrm_Hoofd::Afsluiten1Click);
    for (auto [button, handler] : {std::pair{SpeedButton1, &TFrm_Hoofd::SpeedButton1Click},
                                   std::pair{SpeedButton2, &TFrm_Hoofd::SpeedButton2Click},
                                   std::pair{SpeedButton3, &TFrm_Hoofd::SpeedButton3Click}})
        command(button, &QToolButton::clicked, handler);
    connect(Help1, &QAction::triggered, this, [this] {
        Guard::run([this] {
            if (FormSystemCommand(SystemCommand::MenuBar))
                Help1Click();
        });
    });
    connect(Aangifte1, &QMenu::aboutToShow, this,
            [this] { Guard::run([this] { FormSystemCommand(SystemCommand::MenuBar); }); });
    PageControl1->onChanging = [this] { return guarded([this] { PageControl1Changing(); }); };
    PageControl1->onAboutToShow = [this](int page) { Guard::run([&] { buildPage(page); }); };
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { Guard::run([this] { PageControl1Change(); }); });
}

void TFrm_Hoofd::connectControls()
{
    DBGrid_Giften->onEnter = [this] { Guard::run([this] { DBGrid_GiftenEnter(); }); };
    DBGrid_Giften->onExit = [this] { Guard::run([this] { DBGrid_GiftenExit(); }); };
    DBGrid_Giften->onKeyDown = [this](int &key, Qt::KeyboardModifiers shift) {
        Guard::run([&] { DBGrid_GiftenKeyDown(key, shift); });
    };
    DBGrid_Giften->onKeyPress = [this](QChar &key) {
        Guard::run([&] { DBGrid_GiftenKeyPress(key); });
    };
    connectPainting();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        Guard::run([&] {
            if (now == MainMenu1)
                m_controlBeforeMenuBar = old;
            const std::optional<ControlFocus::Move> move = m_controlFocus.follow(this, now);
            if (!move)
                return;
            // The pages not built yet have none of these controls.
            if (move->from && move->from == DBEdit4)
                DBEdit4Exit();
            if (move->to && move->to == DBEdit4)
                DBEdit4Enter();
            if (move->to && (move->to == DBEdit1 || move->to == DBEdit5 || move->to == Memo_Giften))
                passFocusOn(move->to);
        });
    });
}

// Once the focus change has been announced: a move made while it is being made would be
// announced first, and a screen reader would hear the control that gave the focus away last.
void TFrm_Hoofd::passFocusOn(QWidget *from)
{
    QMetaObject::invokeMethod(
        this,
        [this, from] {
            Guard::run([&] {
                if (QApplication::focusWidget() != from)
                    return;
                if (from == Memo_Giften)
                    Memo_GiftenEnter();
                else
                    DBEdit1Enter();
            });
        },
        Qt::QueuedConnection);
}

bool TFrm_Hoofd::event(QEvent *event)
{
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::Move)
        Guard::run([this] { FormMoved(); });
    return result;
}

bool TFrm_Hoofd::eventFilter(QObject *watched, QEvent *event)
{
    // The context-help button enters the what's-this mode of the whole application.
    if (watched == qApp && event->type() == QEvent::EnterWhatsThisMode && isActiveWindow())
        Guard::run([this] { FormSystemCommand(SystemCommand::ContextHelp); });
    // Without a line the grid paints no cell: its own paint shows the guidance then.
    if (watched == DBGrid_Giften->viewport() && event->type() == QEvent::Paint
        && DBGrid_Giften->model()->rowCount() == 0)
        Guard::run([this] { showGuidance(); });
    return QMainWindow::eventFilter(watched, event);
}

// Windows' moving and system menu, before the system carries them out. A command whose first
// steps stopped it goes no further.
bool TFrm_Hoofd::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    if (!SystemCommandMessage::startsMoveOrMenu(eventType, message))
        return QMainWindow::nativeEvent(eventType, message, result);
    bool carryOut = false;
    Guard::run([&] { carryOut = FormSystemCommand(SystemCommand::MoveOrSystemMenu); });
    if (carryOut)
        return QMainWindow::nativeEvent(eventType, message, result);
    *result = 0;
    return true;
}

// "Afsluiten" and the window's close button alike.
void TFrm_Hoofd::closeForm(QCloseEvent &event)
{
    if (!saveOnClose()) {
        event.ignore();
        return;
    }
    event.accept();
    emit closed();
}

// True when the window may close: the close stored everything, or it failed in the database
// and the way out was taken. Input that was refused keeps the window open, its message shown.
bool TFrm_Hoofd::saveOnClose()
{
    switch (runClose()) {
    case CloseResult::Saved:
        return true;
    case CloseResult::Refused:
        return false;
    case CloseResult::Failed:
        break;
    }
    return confirmCloseWithoutSaving();
}

// Refused input is told from a failure by the error's kind: the engine's errors and the
// silent abort after a failure's own message are failures, any other error is the input's.
TFrm_Hoofd::CloseResult TFrm_Hoofd::runClose()
{
    CloseResult result = CloseResult::Failed;
    Guard::run([&] {
        try {
            FormClose();
            result = CloseResult::Saved;
        } catch (const EngineError &) {
            throw;
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &) {
            result = CloseResult::Refused;
            throw;
        }
    });
    return result;
}

// The way out of a close that failed: while the database cannot be written every close would
// fail, and the host's call would never return. The failed close stored nothing; what could
// not be stored is dropped.
bool TFrm_Hoofd::confirmCloseWithoutSaving()
{
    const QString question = QStringLiteral(
        "Opslaan is mislukt. Venster sluiten zonder op te slaan?");
    if (!Dialogs::confirm(question))
        return false;
    Guard::run([this] {
        m_data.DiscardPendingEdits();
        closeGiftTables();
    });
    return true;
}

// ---- start-up and close

void TFrm_Hoofd::FormCreate()
{
    ApplyRegionalFormats();
    GTDBForm1->setProportional(false);
    // Always on the window of the call in progress.
    Guard::setHandler([](const std::exception &error) {
        return AppExceptionHandler(error, WindowFocusedControl::of(Frm_Hoofd).get());
    });
    setWindowIcon(WindowPictures::pijlIcon());
    applyWindowSettings();
    ToolBar->setBackgroundColor(QColor::fromRgb(ToolBarColor));
    XPMenu1->setColors({QColor::fromRgb(MenuIconBackColor), QColor::fromRgb(MenuSelectColor),
                        QColor::fromRgb(MenuCheckedColor), QColor::fromRgb(MenuColor)});
    Session::setNetworkControlDirectory(GetAliasPath(CurrentYearAlias));
}

// Each value takes effect before the next is read, the screen's size taken just before. The
// controls are scaled once, to the size the window shows with.
void TFrm_Hoofd::applyWindowSettings()
{
    const Registry::Snapshot hive; // the .reg file read once for the five values
    const QString key = YearSettingsKey + WindowInfoKey;
    // The stored values are the system's device pixels, as the host's rectangle is.
    const auto read = [&key, this](const QString &name, int deviceDefault) {
        return SystemFrame::fromDevice(*this, ReadRegInteger(key, name, deviceDefault));
    };
    const auto screenSize = [this] {
        return QGuiApplication::primaryScreen()->size() * SystemFrame::deviceRatio(*this);
    };
    moveForm(read(LeftValue, 0), y());
    moveForm(x(), read(TopValue, 0));
    const auto outer = [this] { return frameGeometry().size(); };
    GTDBForm1->setOuterSize({read(WidthValue, screenSize().width()), outer().height()});
    GTDBForm1->setOuterSize({outer().width(), read(HeightValue, screenSize().height())});
    PageControl1->setTabHeight(RangeCheckedSmallInt(ReadRegInteger(key, TabHeightValue, 30)));
}

void TFrm_Hoofd::moveForm(int left, int top)
{
    move(left, top);
    if (!isVisible())
        FormMoved();
}

void TFrm_Hoofd::FormMoved()
{
    const std::array<qint32, 4> &hostRect = HostCallContext::current().HostRect;
    // The host's corner is its window rectangle's; Qt's frame may leave borders out of it.
    const QPoint offset = SystemFrame::cornerOffset(*this);
    move(SystemFrame::fromDevice(*this, hostRect[0]) - offset.x(), y());
    move(x(), SystemFrame::fromDevice(*this, hostRect[1]) - offset.y());
}

// The width of the window is its outer width: the frame around it is the desktop's.
void TFrm_Hoofd::GTDBForm1GTOnResize()
{
    NormalizeLabelHeights(*this);
    if (Panel_Aandeel)
        layOutSharePage();
    if (Panel_Overzicht)
        layOutTotalsPage();
    LayoutGiftGrid(*DBGrid_Giften, *Memo_Giften, *StatusBar_Giften);
    PageControl1->setTabWidth(RangeCheckedSmallInt((frameGeometry().width() - 12) / 3));
    sizeAllStatusPanels();
    DBGrid_Giften->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// The labels follow their text, whose font grows with the height while places follow the
// width: each column of values keeps clear of the labels to its left.
void TFrm_Hoofd::layOutSharePage()
{
    DBEdit4->move(std::max(DBEdit4->x(), Label3->geometry().right() + 1), DBEdit4->y());
    Panel_Aandeel->resize(Panel_Aandeel->width(),
                          TabSheet_Aandeel->height() - StatusBar_Aandeel->height());
}

void TFrm_Hoofd::layOutTotalsPage()
{
    placeTotalsColumn();
    Panel_Overzicht->resize(Panel_Overzicht->width(), TabSheet_Overzicht->height()
                                                          - Panel_Info->height()
                                                          - StatusBar_Overzicht->height());
}

// ---- the share and overview pages, built the first time each is about to be shown

void TFrm_Hoofd::buildPage(int index)
{
    if (index == 1 && !Panel_Aandeel)
        buildSharePage();
    else if (index == 2 && !Panel_Overzicht)
        buildTotalsPage();
}

void TFrm_Hoofd::buildSharePage()
{
    HoofdDesign::buildSharePage(*this, m_data);
    m_accessibility->nameSharePage();
    DBEdit4->onKeyPress = [this](QChar &key) { Guard::run([&] { DBEdit4KeyPress(key); }); };
    StatusBar_Aandeel->onDrawPanel = panelPainter(&TFrm_Hoofd::StatusBar_GiftenDrawPanel);
    if (m_shareStateText)
        StatusBar_Aandeel->setPanelText(0, *m_shareStateText);
    scalePage(*TabSheet_Aandeel, *StatusBar_Aandeel);
    layOutSharePage();
    SizeStatusPanels(*StatusBar_Aandeel);
}

void TFrm_Hoofd::buildTotalsPage()
{
    HoofdDesign::buildTotalsPage(*this, m_data);
    m_accessibility->nameTotalsPage();
    StatusBar_Overzicht->onDrawPanel = panelPainter(&TFrm_Hoofd::StatusBar_OverzichtDrawPanel);
    // Its line turns white at the first change of its text, the one its data made included.
    connect(DBLineEdit1, &QLineEdit::textChanged, this,
            [this] { Guard::run([this] { DBLineEdit1Change(); }); });
    if (!DBLineEdit1->text().isEmpty())
        DBLineEdit1Change();
    if (m_partnerParts)
        showPartnerParts(*m_partnerParts);
    GTDBForm1->setFontFitter(RichEdit1, [this](const QFont &scaled) { return fitRemark(scaled); });
    scalePage(*TabSheet_Overzicht, *StatusBar_Overzicht);
    layOutTotalsPage();
    SizeStatusPanels(*StatusBar_Overzicht);
    // A total wider than the column widens it.
    for (DataEdit *value :
         {DBEdit1, static_cast<DataEdit *>(DBLineEdit1), DBEdit5, DBEdit6, DBEdit7})
        connect(value, &QLineEdit::textChanged, this,
                [this] { Guard::run([this] { placeTotalsColumn(); }); });
}

// The captions have a place but no size: they size themselves to their text.
void TFrm_Hoofd::autoSizeLabels(QWidget &part)
{
    for (QLabel *label : part.findChildren<QLabel *>())
        GTDBForm1->setAutoSize(label);
}

// The page's controls scaled as the others are; data controls as the open left the others.
void TFrm_Hoofd::scalePage(QWidget &sheet, TAdvStatusBar &statusBar)
{
    GTDBForm1->setAlign(&statusBar, GTDBForm::Align::Bottom);
    autoSizeLabels(sheet);
    GTDBForm1->addControls(&sheet);
    NormalizeLabelHeights(sheet);
    for (DataEdit *edit : sheet.findChildren<DataEdit *>()) {
        if (m_data.openFailed())
            edit->setEnabled(false);
        if (m_data.databaseReadOnly())
            edit->setReadOnly(true);
    }
}

// The overview's five values, the partners' parts included, in one column right of every
// label, each as wide as the widest amount a line can hold or the total it shows. Where the
// panel is too narrow for that and the sum's sign beside it, labels and values shrink
// together.
void TFrm_Hoofd::placeTotalsColumn()
{
    const std::initializer_list<QLabel *> labels = {Label4, Label5, Label6, Label7, Label8};
    const std::initializer_list<DataEdit *> values = {DBEdit1, DBLineEdit1, DBEdit5, DBEdit6,
                                                      DBEdit7};
    const int room = Panel_Overzicht->width() - DBLineEdit1->height();
    const int labelPixels = QFontInfo(Label4->font()).pixelSize();
    const int valuePixels = QFontInfo(DBEdit1->font()).pixelSize();
    for (int pixels = valuePixels;; --pixels) {
        QFont valueFont = DBEdit1->font();
        valueFont.setPixelSize(pixels);
        QFont labelFont = Label4->font();
        labelFont.setPixelSize(
            std::max(TextRoom::MinimumPixels, labelPixels * pixels / valuePixels));
        // A label is as wide as its text and what its style adds to it.
        int left = DBEdit1->x();
        for (const QLabel *label : labels) {
            const int own = m_textWidths.width(label->font(), label->text());
            const int scaled = labelFont == label->font()
                                   ? own
                                   : m_textWidths.width(labelFont, label->text());
            left = std::max(left, label->x() + std::max(0, label->width() - own) + scaled);
        }
        int text = m_textWidths.widestAmount(valueFont);
        for (const DataEdit *value : values)
            text = std::max(text, m_textWidths.width(valueFont, value->text()));
        // A line edit keeps 2 pixels free either side of its text, and one for the cursor.
        const int width = std::max(DBEdit1->width(), text + 5);
        if (left + width > room && pixels > TextRoom::MinimumPixels)
            continue;
        if (pixels != valuePixels) {
            for (QLabel *label : labels) {
                label->setFont(labelFont);
                label->resize(label->sizeHint().width(), label->height());
            }
            for (DataEdit *value : values)
                value->setFont(valueFont);
        }
        for (DataEdit *value : values)
            value->setGeometry(left, value->y(), width, value->height());
        return;
    }
}

// One line whatever the window's width: the font made smaller where the box is narrow.
QFont TFrm_Hoofd::fitRemark(const QFont &scaled)
{
    const int margin = 2 * qCeil(RichEdit1->document()->documentMargin());
    const QSize room = RichEdit1->contentsRect().size() - QSize(margin + 1, margin);
    return TextRoom::cappedTo(scaled, {RichEdit1->toPlainText()}, room.width(), room.height(),
                              m_textWidths);
}

void TFrm_Hoofd::FormShow()
{
    HostWindow::hide(HostCallContext::current().HostWindow);
    PageControl1->showPageQuietly(0);
    DBGrid_Giften->verticalHeader()->setMinimumSectionSize(1);
    // 20 high, or as high as the scaled cell font needs, so that no line is cut off.
    const int fontNeeds = QFontMetrics(DBGrid_Giften->font()).height() + 4;
    DBGrid_Giften->verticalHeader()->setDefaultSectionSize(std::max(20, fontNeeds));
    // Reports its own errors ("Fout bij openen tabellen") and focuses the grid on success.
    m_data.OpenGiftTables();
    // The name panels make room for the name, now known.
    sizeAllStatusPanels();
    // Its message is the only one: no data control takes the focus or a key after it.
    if (m_data.openFailed()) {
        DBGrid_Giften->setEnabled(false);
        for (DataEdit *edit : findChildren<DataEdit *>())
            edit->setEnabled(false);
    }
    // What it holds can be read, not changed; the grid takes no typing on its table.
    if (m_data.databaseReadOnly())
        for (DataEdit *edit : findChildren<DataEdit *>())
            edit->setReadOnly(true);
}

void TFrm_Hoofd::GTDBForm1GTOnActivate()
{
    QString banner;
    if (m_data.hasFiscalPartner()) {
        ToolBar->setBackgroundColor(QColor(0xFF, 0xFF, 0x00));
        banner = QStringLiteral("BELASTINGPLICHTIGE & PARTNER");
    } else {
        ToolBar->setBackgroundColor(QColor::fromRgb(ToolBarNoPartnerColor));
        banner = QStringLiteral("BELASTINGPLICHTIGE");
    }
    DrawToolBarCaption(*ToolBar, banner, QColor(0x00, 0x00, 0x00));
}

void TFrm_Hoofd::DrawToolBarCaption(BannerToolBar &toolBar, const QString &text, const QColor &color)
{
    toolBar.drawCaption(text, color);
}

// What is pending is stored, the totals recalculated and written back, all in one
// transaction: a step that fails leaves the database and the tables as before the close.
void TFrm_Hoofd::FormClose()
{
    m_data.runAllOrNothing([this] {
        if (!FormSystemCommand(SystemCommand::Close))
            throw EAbort();
        m_data.WriteBackGiftTotals();
    });
    closeGiftTables();
}

// The window hid the host's window when it was shown; it comes back once the tables close.
void TFrm_Hoofd::closeGiftTables()
{
    m_data.CloseGiftTables();
    HostWindow::showRestored(HostCallContext::current().HostWindow);
}

// ---- pages

void TFrm_Hoofd::PageControl1Changing()
{
    if (m_data.openFailed())
        return;
    if (!NoEmptyRecord(DBGrid_Giften))
        return;
    m_data.PostPendingGiftEdits();
    if (PageControl1->currentIndex() == 0)
        m_data.RecalculateGiftTotals();
}

void TFrm_Hoofd::PageControl1Change()
{
    const bool tables = !m_data.openFailed();
    if (tables)
        m_data.PostPendingGiftEdits();
    switch (PageControl1->currentIndex()) {
    case 0:
        setWindowTitle(QStringLiteral("Giften"));
        DBGrid_Giften->setFocus();
        if (tables)
            m_data.Tbl_Pga_Giften->last();
        break;
    case 1:
        setWindowTitle(QStringLiteral("Giften algemeen"));
        DBEdit4->setFocus();
        break;
    case 2:
        if (tables)
            m_data.Tbl_Totalen->refresh();
        setWindowTitle(QStringLiteral("Overzicht Giften"));
        PageControl1->setFocus();
        for (DataEdit *edit : {DBEdit1, static_cast<DataEdit *>(DBLineEdit1), DBEdit5})
            showTotalOrZero(*edit);
        break;
    default:
        break;
    }
}

void TFrm_Hoofd::showTotalOrZero(DataEdit &edit)
{
    if (edit.text().isEmpty())
        edit.setText(QStringLiteral("0"));
}

// ---- commands

void TFrm_Hoofd::Nieuw1Click()
{
    Table &gifts = *m_data.Tbl_Pga_Giften;
    if (PageControl1->currentIndex() == 0 && !gifts.isEditing() && m_data.tablesReady())
        gifts.append();
}

void TFrm_Hoofd::Afsluiten1Click()
{
    close();
}

void TFrm_Hoofd::Help1Click()
{
    ShowHelpFile();
}

void TFrm_Hoofd::SpeedButton1Click()
{
    LaunchCalculator(QStringLiteral("EuroCalc"));
}

void TFrm_Hoofd::SpeedButton2Click()
{
    if (!m_data.tablesReady())
        return;
    if (PageControl1->currentIndex() == 0 && m_data.Tbl_Pga_Giften->recordCount() > 0)
        m_data.DeleteCurrentRow(*m_data.Tbl_Pga_Giften);
    if (PageControl1->currentIndex() == 1 && m_data.Tbl_Pga_GiftenAlg->recordCount() > 0)
        m_data.DeleteCurrentRow(*m_data.Tbl_Pga_GiftenAlg);
}

void TFrm_Hoofd::SpeedButton3Click()
{
    LaunchCalculator(QStringLiteral("Calculator"));
}

// Asked before any test whether there is a line at all.
void TFrm_Hoofd::confirmDeleteGiftLine()
{
    if (!m_data.tablesReady())
        return;
    if (!Dialogs::confirm(QStringLiteral("Regel verwijderen ?")))
        return;
    DBGrid_Giften->setFocus();
    if (m_data.Tbl_Pga_Giften->recordCount() > 0)
        m_data.DeleteCurrentRow(*m_data.Tbl_Pga_Giften);
}

void TFrm_Hoofd::FormKeyDown(QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_F1:
        ShowHelpFile();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        FocusMove::queueNext(*this);
        break;
    case Qt::Key_Up:
        FocusMove::queuePrevious(*this);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const int page = PageControl1->currentIndex();
        PageControl1->selectNextPage(event.key() == Qt::Key_PageDown);
        // A refused change has said why; the control keeps its pending input, unmoved.
        if (PageControl1->currentIndex() == page)
            throw EAbort();
        break;
    }
    case Qt::Key_Delete:
        if (PageControl1->currentIndex() == 0)
            confirmDeleteGiftLine();
        break;
    default:
        break;
    }
}

bool TFrm_Hoofd::FormSystemCommand(SystemCommand command)
{
    if (!NoEmptyRecord(DBGrid_Giften))
        return false;
    if (command == SystemCommand::Close)
        return commitBeforeClose();
    CommitActiveControl(activeControl());
    return true;
}

// The pending edits are stored first, whichever way the window closes, so input they refuse
// raises its own error. False when the recalculation this commit ran failed: its message is
// shown, and the close's own recalculation would only show it a second time.
// So is a store of the control's row that failed (the row still pending, or the database
// refusing it): the close would only meet the database's failure again, in boxes of its own.
bool TFrm_Hoofd::commitBeforeClose()
{
    m_data.PostPendingGiftEdits();
    const int recalculations = m_data.recalculationFailures();
    const int posts = m_data.controlPostFailures();
    QWidget *control = activeControl();
    CommitActiveControl(control);
    const Table *table = controlTable(control);
    return m_data.recalculationFailures() == recalculations && m_data.controlPostFailures() == posts
           && !(table && table->isEditing());
}

// The menu bar, focused for keyboard access, stands for the control it took the focus from.
QWidget *TFrm_Hoofd::activeControl() const
{
    QWidget *focus = focusWidget();
    return focus && focus == MainMenu1 ? m_controlBeforeMenuBar.data() : focus;
}

// ---- focus rules and keys of the controls

void TFrm_Hoofd::DBGrid_GiftenEnter()
{
    if (!m_data.openFailed())
        m_data.Tbl_Pga_Giften->last();
}

void TFrm_Hoofd::DBGrid_GiftenExit()
{
    DBGrid_Giften->viewport()->update();
    if (m_data.Tbl_Pga_Giften->isActive())
        m_data.Tbl_Pga_Giften->refresh();
}

void TFrm_Hoofd::DBGrid_GiftenKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // The window's own Delete handling has asked and deleted already; the grid's Ctrl+Delete
    // would ask again and delete a second line. A plain Delete goes on to the cell editor.
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
        key = 0;
        return;
    }
    if (DataGridInplaceEdit *editor = DBGrid_Giften->inplaceEditor()) {
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0x00));
        editor->setPalette(palette);
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    const int lastColumn = static_cast<int>(DBGrid_Giften->columns().size()) - 1;
    if (DBGrid_Giften->selectedIndex() != lastColumn)
        DBGrid_Giften->setSelectedIndex(DBGrid_Giften->selectedIndex() + 1);
    else if (m_data.tablesReady())
        m_data.Tbl_Pga_Giften->append();
}

void TFrm_Hoofd::DBGrid_GiftenKeyPress(QChar &key)
{
    const int column = DBGrid_Giften->selectedIndex();
    if (column == 0 || column == 2)
        FilterWholeNumberKey(key);
    else if (column == 1)
        CapitalizeFirstKey(GridEditorView(*DBGrid_Giften), key);
    const bool category = key == QLatin1Char('\b') || key == QLatin1Char('1')
                          || key == QLatin1Char('2');
    if (column == 0 && !category)
        key = QChar();
}

void TFrm_Hoofd::Memo_GiftenEnter()
{
    DBGrid_Giften->setFocus();
}

void TFrm_Hoofd::DBEdit1Enter()
{
    PageControl1->setFocus();
}

void TFrm_Hoofd::DBEdit4Enter()
{
    MarkEditActive(*DBEdit4);
}

void TFrm_Hoofd::DBEdit4Exit()
{
    MarkEditInactive(*DBEdit4);
}

void TFrm_Hoofd::DBEdit4KeyPress(QChar &key)
{
    FilterDecimalKey(key);
}

void TFrm_Hoofd::DBLineEdit1Change()
{
    DBLineEdit1->setLineColor(QColor(0xFF, 0xFF, 0xFF));
}

void TFrm_Hoofd::MarkEditActive(DataEdit &edit)
{
    setEditColors(edit, QColor(0x00, 0x80, 0xC0), QColor(0xFF, 0xFF, 0xFF));
}

void TFrm_Hoofd::MarkEditInactive(DataEdit &edit)
{
    setEditColors(edit, QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00));
}

// ---- guards around the stored data

bool TFrm_Hoofd::NoEmptyRecord(QWidget *control)
{
    auto *grid = qobject_cast<DataGrid *>(control);
    if (!grid)
        return true;
    try {
        grid->viewport()->update();
        Table *table = grid->table();
        // Text typed into the open cell editor is not in its field yet, but it is not empty.
        // Spaces alone are stored as empty: nothing typed.
        const bool typing = grid->isEditorShown()
                            && !grid->inplaceEditor()->text().trimmed().isEmpty();
        if (!table || typing)
            return true;
        for (int column = 0; column < grid->columns().size(); ++column) {
            const Field *field = grid->columnField(column);
            if (field && !field->isNull())
                return true;
        }
        table->cancel();
    } catch (const Exception &error) {
        Dialogs::warning(QStringLiteral("Fout in NoEmptyRecord\n") + error.message());
        return false;
    }
    return true;
}

void TFrm_Hoofd::CommitActiveControl(QWidget *control)
{
    Table *table = controlTable(control);
    if (!table || (control == DBGrid_Giften && !giftLineToStore(*table)))
        return;
    // After the database refused something of the store (reading the row back, say), the
    // recalculation would only meet the same failure in a box of its own.
    const int failures = m_data.controlPostFailures();
    if (m_data.PostControlTable(*table) && m_data.controlPostFailures() == failures
        && table->objectName() == giftLinesTable)
        m_data.RecalculateGiftTotals();
}

// Posting the grid's table stores no line nobody typed: neither the empty one pending nor,
// for a taxpayer without lines, the new one that editing an empty table would begin.
bool TFrm_Hoofd::giftLineToStore(const Table &gifts)
{
    return NoEmptyRecord(DBGrid_Giften) && (gifts.isEditing() || !gifts.isEmpty());
}

// Only the exact classes of the data grid and the data edit: controls derived from them
// look after their own data.
// The table a data control shows; nullptr for any other control.
Table *TFrm_Hoofd::controlTable(QWidget *control)
{
    if (!control)
        return nullptr;
    DataSource *source = nullptr;
    if (control->metaObject() == &DataGrid::staticMetaObject)
        source = static_cast<DataGrid *>(control)->dataSource();
    else if (control->metaObject() == &DataEdit::staticMetaObject)
        source = static_cast<DataEdit *>(control)->dataSource();
    return source ? source->dataSet() : nullptr;
}

// ---- what the data module shows through the window

void TFrm_Hoofd::ShowTableState(StatusBarId statusBar, const Table &table)
{
    TAdvStatusBar *bar = statusBar == StatusBarId::Giften    ? StatusBar_Giften
                         : statusBar == StatusBarId::Aandeel ? StatusBar_Aandeel
                                                             : StatusBar_Overzicht;
    const std::optional<QString> text = StatusPanelTexts::stateText(table.state());
    if (!text)
        return;
    // The share page, built later, shows the last one.
    if (statusBar == StatusBarId::Aandeel)
        m_shareStateText = text;
    if (bar)
        bar->setPanelText(0, *text);
}

void TFrm_Hoofd::setGiftGridColumn(int column)
{
    DBGrid_Giften->setSelectedIndex(column);
}

void TFrm_Hoofd::focusGiftGrid()
{
    DBGrid_Giften->setFocus();
}

void TFrm_Hoofd::setProgressMaximum(int maximum)
{
    ProgressBar_Giften->setMaximum(maximum);
}

void TFrm_Hoofd::setProgressPosition(int position)
{
    ProgressBar_Giften->setValue(position);
}

void TFrm_Hoofd::stepProgress()
{
    ProgressBar_Giften->setValue(ProgressBar_Giften->value() + 1);
}

// ---- painting of the grid, the status bars and the partners' parts

void TFrm_Hoofd::connectPainting()
{
    DBGrid_Giften->onDrawColumnCell = [this](GridCellPaint &cell) {
        DBGrid_GiftenDrawColumnCell(cell);
    };
    StatusBar_Giften->onDrawPanel = panelPainter(&TFrm_Hoofd::StatusBar_GiftenDrawPanel);
    connect(m_data.DtSrc_Belastingplichtige, &DataSource::dataChanged, this,
            [this] { Guard::run([this] { ShowPartnerParts(); }); });
}

TFrm_Hoofd::PanelPainter TFrm_Hoofd::panelPainter(PanelHandler handler)
{
    return [this, handler](TAdvStatusBar &bar, QPainter &painter, int panel, const QRect &rect) {
        Guard::runPainting(&bar, [&] { (this->*handler)(bar, painter, panel, rect); });
    };
}

void TFrm_Hoofd::DBGrid_GiftenDrawColumnCell(GridCellPaint &cell)
{
    GiftGridPainter::colour(cell, m_data.Tbl_Pga_Giften->isEditing());
    showGuidance();
}

void TFrm_Hoofd::showGuidance()
{
    const Field *threshold = m_data.Tbl_Totalen->findField(GiftFields::DR_GIFTEN);
    const Money drempel = threshold && m_data.Tbl_Totalen->isActive() ? threshold->asMoney()
                                                                      : Money();
    const QString guidance = GiftGridPainter::guidance(drempel, DBGrid_Giften->selectedIndex());
    // Setting the same text again would repaint the memo at every cell.
    if (Memo_Giften->toPlainText() != guidance)
        Memo_Giften->setPlainText(guidance);
}

void TFrm_Hoofd::StatusBar_GiftenDrawPanel(TAdvStatusBar &statusBar, QPainter &painter, int panel,
                                           const QRect &rect)
{
    DrawPersonPanels(statusBar, painter, panel, rect);
    PlaceProgressBar(*ProgressBar_Giften, *StatusBar_Giften, statusBar, panel, rect);
}

void TFrm_Hoofd::StatusBar_OverzichtDrawPanel(TAdvStatusBar &statusBar, QPainter &painter,
                                              int panel, const QRect &rect)
{
    DrawPersonPanels(*StatusBar_Overzicht, painter, panel, rect);
    PlaceProgressBar(*ProgressBar1, *StatusBar_Overzicht, statusBar, panel, rect);
}

void TFrm_Hoofd::DrawPersonPanels(TAdvStatusBar &statusBar, QPainter &painter, int panel,
                                  const QRect &rect)
{
    Table &taxpayer = *m_data.Tbl_Belastingplichtige;
    const auto name = [&](const char *field) {
        return taxpayer.isActive() ? taxpayer.fieldByName(QLatin1String(field)).asString()
                                   : QString();
    };
    StatusBarPanels::drawPersonPanel(statusBar, painter, panel, rect,
                                     HostCallContext::current().Role, name("CORRESP_NAAM"),
                                     name("P_NAAM"));
}

void TFrm_Hoofd::PlaceProgressBar(QProgressBar &progressBar, TAdvStatusBar &statusBar,
                                  TAdvStatusBar &paintedBar, int panel, const QRect &rect)
{
    StatusBarPanels::placeProgressBar(progressBar, statusBar, paintedBar, panel, rect);
}

void TFrm_Hoofd::sizeAllStatusPanels()
{
    for (TAdvStatusBar *bar : {StatusBar_Giften, StatusBar_Aandeel, StatusBar_Overzicht})
        if (bar)
            SizeStatusPanels(*bar);
}

void TFrm_Hoofd::SizeStatusPanels(TAdvStatusBar &statusBar)
{
    try {
        StatusBarPanels::sizePanels(statusBar, frameGeometry().width());
        StatusBarPanels::fitTexts(statusBar, m_textWidths);
    } catch (const std::exception &) {
        Dialogs::warning(QStringLiteral("Fout: Statusbarvakjes"));
    }
}

// An overview not built yet shows them as last told once it is.
void TFrm_Hoofd::ShowPartnerParts()
{
    m_partnerParts = m_data.hasFiscalPartner();
    if (Panel_Overzicht)
        showPartnerParts(*m_partnerParts);
}

void TFrm_Hoofd::showPartnerParts(bool partner)
{
    for (QWidget *part : {static_cast<QWidget *>(Label7), static_cast<QWidget *>(DBEdit6),
                          static_cast<QWidget *>(Label8), static_cast<QWidget *>(DBEdit7)})
        part->setVisible(partner);
}
