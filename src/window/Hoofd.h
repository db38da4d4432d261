#pragma once

#include "data/GiftsView.h"
#include "platform/ui/ControlFocus.h"
#include "window/TextWidths.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class BannerToolBar;
class BevelPanel;
class DataEdit;
class DataGrid;
class GTDBForm;
class HoofdAccessibility;
class MenuStyler;
class PageControl;
class QAction;
class QPainter;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QTextEdit;
class TAdvStatusBar;
class TDBLineEdit;
class QToolButton;
class Table;
class TDataModule1;
struct GridCellPaint;

// The gifts window: gift lines, the partner's share and the totals on three pages, with
// the commands, keys and focus rules that keep the stored data consistent while the user
// moves about. One per call; it designates itself as Frm_Hoofd from its construction on.
class TFrm_Hoofd
    : public QMainWindow
    , public GiftsView
{
    Q_OBJECT
public:
    explicit TFrm_Hoofd(TDataModule1 &dataModule, QWidget *parent = nullptr);
    ~TFrm_Hoofd() override;

    // The system commands that reach the window.
    enum class SystemCommand { Close, MenuBar, MoveOrSystemMenu, ContextHelp };

    // Controls, by their component names.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *Aangifte1 = nullptr;
    QAction *Nieuw1 = nullptr;
    QAction *Afsluiten1 = nullptr;
    QAction *Help1 = nullptr;
    MenuStyler *XPMenu1 = nullptr;
    BannerToolBar *ToolBar = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    PageControl *PageControl1 = nullptr;
    QWidget *TabSheet_Giften = nullptr;
    DataGrid *DBGrid_Giften = nullptr;
    QPlainTextEdit *Memo_Giften = nullptr;
    TAdvStatusBar *StatusBar_Giften = nullptr;
    QProgressBar *ProgressBar_Giften = nullptr;
    QWidget *TabSheet_Aandeel = nullptr;
    BevelPanel *Panel_Aandeel = nullptr;
    QLabel *Label3 = nullptr;
    DataEdit *DBEdit4 = nullptr;
    TAdvStatusBar *StatusBar_Aandeel = nullptr;
    QWidget *TabSheet_Overzicht = nullptr;
    BevelPanel *Panel_Info = nullptr;
    BevelPanel *Panel_Overzicht = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    DataEdit *DBEdit1 = nullptr;
    TDBLineEdit *DBLineEdit1 = nullptr;
    DataEdit *DBEdit5 = nullptr;
    QLabel *Label7 = nullptr;
    DataEdit *DBEdit6 = nullptr;
    QLabel *Label8 = nullptr;
    DataEdit *DBEdit7 = nullptr;
    QTextEdit *RichEdit1 = nullptr;
    TAdvStatusBar *StatusBar_Overzicht = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    GTDBForm *GTDBForm1 = nullptr;

    // Start-up and close.
    void FormCreate();
    void FormShow();
    void GTDBForm1GTOnActivate();
    void FormClose();
    void DrawToolBarCaption(BannerToolBar &toolBar, const QString &text, const QColor &color);

    // Placement and layout: the window stays at the host's corner; the layout pass follows
    // every scaling.
    void FormMoved();
    void GTDBForm1GTOnResize();

    // Pages, commands and keys.
    void PageControl1Changing();
    void PageControl1Change();
    void Nieuw1Click();
    void Afsluiten1Click();
    void Help1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void FormKeyDown(QKeyEvent &event);
    // Runs the steps that come before a system command; false when they stopped it.
    bool FormSystemCommand(SystemCommand command);

    // Focus rules and the keys of the controls.
    void DBGrid_GiftenEnter();
    void DBGrid_GiftenExit();
    void DBGrid_GiftenKeyDown(int &key, Qt::KeyboardModifiers shift);
    void DBGrid_GiftenKeyPress(QChar &key);
    void Memo_GiftenEnter();
    void DBEdit1Enter();
    void passFocusOn(QWidget *from);
    void DBEdit4Enter();
    void DBEdit4Exit();
    void DBEdit4KeyPress(QChar &key);
    void DBLineEdit1Change();

    // Painting of the gift lines grid, the status bars and the partners' parts.
    void DBGrid_GiftenDrawColumnCell(GridCellPaint &cell);
    void StatusBar_GiftenDrawPanel(TAdvStatusBar &statusBar, QPainter &painter, int panel,
                                   const QRect &rect);
    void StatusBar_OverzichtDrawPanel(TAdvStatusBar &statusBar, QPainter &painter, int panel,
                                      const QRect &rect);
    void DrawPersonPanels(TAdvStatusBar &statusBar, QPainter &painter, int panel, const QRect &rect);
    void PlaceProgressBar(QProgressBar &progressBar, TAdvStatusBar &statusBar,
                          TAdvStatusBar &paintedBar, int panel, const QRect &rect);
    // Panel widths after the window's outer width; a failure is reported as a warning.
    void SizeStatusPanels(TAdvStatusBar &statusBar);
    // The two parts of the total, shown only for a taxpayer with a fiscal partner.
    void ShowPartnerParts();
    // Builds the share or overview page if it is not built yet.
    void buildPage(int index);

    // False when it failed (after its warning): the caller then stops.
    bool NoEmptyRecord(QWidget *control);
    void CommitActiveControl(QWidget *control);
    void MarkEditActive(DataEdit &edit);
    void MarkEditInactive(DataEdit &edit);

    // GiftsView
    void ShowTableState(StatusBarId statusBar, const Table &table) override;
    void setGiftGridColumn(int column) override;
    void focusGiftGrid() override;
    void setProgressMaximum(int maximum) override;
    void setProgressPosition(int position) override;
    void stepProgress() override;

signals:
    // The close succeeded: the window is hidden and may be released.
    void closed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void connectHandlers();
    void connectCommands();
    void connectControls();
    void connectPainting();
    void connectScaler();
    // Moves the window; a hidden window gets no move notification, so it is pinned at once.
    void moveForm(int left, int top);
    void closeForm(QCloseEvent &event);
    bool saveOnClose();
    enum class CloseResult { Saved, Refused, Failed };
    CloseResult runClose();
    bool confirmCloseWithoutSaving();
    void closeGiftTables();
    bool commitBeforeClose();
    static Table *controlTable(QWidget *control);
    bool giftLineToStore(const Table &gifts);
    void applyWindowSettings();
    void layOutSharePage();
    void layOutTotalsPage();
    void buildSharePage();
    void buildTotalsPage();
    void autoSizeLabels(QWidget &part);
    void scalePage(QWidget &sheet, TAdvStatusBar &statusBar);
    void showPartnerParts(bool partner);
    using PanelHandler = void (TFrm_Hoofd::*)(TAdvStatusBar &, QPainter &, int, const QRect &);
    using PanelPainter = std::function<void(TAdvStatusBar &, QPainter &, int, const QRect &)>;
    PanelPainter panelPainter(PanelHandler handler);
    void placeTotalsColumn();
    QFont fitRemark(const QFont &scaled);
    void sizeAllStatusPanels();
    // The threshold and the column's hint under the grid.
    void showGuidance();
    void confirmDeleteGiftLine();
    static void showTotalOrZero(DataEdit &edit);
    QWidget *activeControl() const;

    TDataModule1 &m_data;
    HoofdAccessibility *m_accessibility = nullptr;
    // What the pages not built yet are to show when they are.
    std::optional<QString> m_shareStateText;
    std::optional<bool> m_partnerParts;
    QPointer<QWidget> m_controlBeforeMenuBar;
    // The column of totals is placed again on every change of one of its values, the status
    // bars and the remark fitted on every resize: mostly the same fonts and texts.
    TextWidths m_textWidths;
    ControlFocus m_controlFocus;
};

// The gifts window of the call in progress; nullptr between calls.
extern TFrm_Hoofd *Frm_Hoofd;
