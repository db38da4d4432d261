/*
 * Shows one taxpayer's gift lines, partner share and totals with Qt's own SQL models, and writes
 * them back when it closes. The pages share one named connection, which has to be open before they
 * are built. Edits wait in the two table models until closeEvent submits them, recalculates the
 * totals in the database and refreshes the overview, whose total and share it then stores.
 */
#include "PeerWindow.h"

#include <QCloseEvent>
#include <QDataWidgetMapper>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The three tool-bar icons, made once per process as the module's glyphs are.
const QList<QIcon> &toolIcons(const QStyle &style)
{
    // Made with the style passed at the first call; later calls get the same icons whatever style
    // they pass.
    static const QList<QIcon> icons{style.standardIcon(QStyle::SP_FileIcon),
                                    style.standardIcon(QStyle::SP_TrashIcon),
                                    style.standardIcon(QStyle::SP_ComputerIcon)};
    return icons;
}

// Returns a page without a parent, which the caller must hand to an owner, as addTab does. The
// layout makes the content and the status bar children of that page.
QWidget *withStatusBar(QWidget *content, const QString &message)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    auto *status = new QStatusBar;
    status->showMessage(message);
    layout->addWidget(status);
    return page;
}

} // namespace

// The connection name contains the file, so windows on the same file share a connection and
// another file gets its own. The share page must be built before the overview page, because
// filling the overview reads m_share.
PeerWindow::PeerWindow(const QString &file, int taxpayer, QSize size)
    : m_connection(QStringLiteral("peer-window:") + file)
    , m_taxpayer(taxpayer)
{
    setObjectName(QStringLiteral("Peer"));
    setWindowTitle(QStringLiteral("Giften"));
    setFixedSize(size);
    setWindowModality(Qt::ApplicationModal);
    openDatabase(file);
    buildMenus();
    auto *tabs = new QTabWidget;
    tabs->addTab(buildGiftsPage(), QStringLiteral("Giften"));
    tabs->addTab(buildSharePage(), QStringLiteral("Aandeel in %"));
    tabs->addTab(buildOverviewPage(), QStringLiteral("Overzicht"));
    setCentralWidget(tabs);
}

// These three were made without a parent, so nothing else frees them. The mapper goes before the
// model it points to. The table view still exists at this point; Qt detaches it when its model is
// destroyed.
PeerWindow::~PeerWindow()
{
    delete m_shareMapper;
    delete m_gifts;
    delete m_share;
}

// Opened at the first window and kept for the process, as the module keeps its connection.
void PeerWindow::openDatabase(const QString &file)
{
    // The name being registered means an earlier window has already opened and set up the
    // connection. A failed open ends the process below, so the rest of the class can count on an
    // open database.
    if (QSqlDatabase::contains(m_connection))
        return;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        qFatal("peer window: %s", qPrintable(db.lastError().text()));
    QSqlQuery pragma(db);
    // WAL mode is remembered in the database file, but the synchronous setting belongs to the
    // connection and has to be made for each new one.
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

void PeerWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("Aangifte"));
    // The menu is built before m_gifts exists; the lambda reads the member only when the action
    // fires, after the constructor has built the table page.
    file->addAction(QStringLiteral("Nieuw"), QKeySequence(Qt::Key_Insert),
                    [this] { m_gifts->insertRow(m_gifts->rowCount()); });
    // Goes through close(), so this action stores the data in closeEvent just as the close box
    // does.
    file->addAction(QStringLiteral("Afsluiten"), QKeySequence(Qt::Key_F12), this, &QWidget::close);
    menuBar()->addAction(QStringLiteral("Help"));
    QToolBar *tools = addToolBar(QStringLiteral("Werkbalk"));
    const QList<QIcon> &icons = toolIcons(*style());
    tools->addAction(icons[0], QStringLiteral("Euro"));
    tools->addAction(icons[1], QStringLiteral("Verwijderen"));
    tools->addAction(icons[2], QStringLiteral("Rekenen"));
}

QWidget *PeerWindow::buildGiftsPage()
{
    const QSqlDatabase db = QSqlDatabase::database(m_connection);
    m_gifts = new QSqlTableModel(nullptr, db);
    m_gifts->setTable(QStringLiteral("Pga_Giften"));
    // Changed cells stay in the model until submitAll in closeEvent; moving to another row writes
    // nothing.
    m_gifts->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_gifts->setFilter(QStringLiteral("ID = %1").arg(m_taxpayer));
    // The field index is known only once setTable has read the table's columns, so this must
    // follow it.
    m_gifts->setSort(m_gifts->fieldIndex(QStringLiteral("NR")), Qt::AscendingOrder);
    m_gifts->select();
    // The model reads SQLite rows in batches. Without this loop a taxpayer with 2 000 lines would
    // show only the first batch's count in the status bar, and the time would leave out the
    // remaining reads.
    while (m_gifts->canFetchMore())
        m_gifts->fetchMore();
    auto *view = new QTableView;
    view->setModel(m_gifts);
    for (int column = 0; column < m_gifts->columnCount(); ++column) {
        const QString name = m_gifts->headerData(column, Qt::Horizontal).toString();
        // The other columns are hidden only in the view; the model still holds them. The
        // comparison works because a header gives the field name as long as no other text is set.
        view->setColumnHidden(column, name != QLatin1String("CAT")
                                          && name != QLatin1String("OMSCHRIJVING")
                                          && name != QLatin1String("BEDRAG"));
    }
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view, 2);
    auto *memo = new QPlainTextEdit(QStringLiteral("Memo_Giften"));
    memo->setReadOnly(true);
    layout->addWidget(memo, 1);
    return withStatusBar(content, QStringLiteral("%1 giften").arg(m_gifts->rowCount()));
}

QWidget *PeerWindow::buildSharePage()
{
    m_share = new QSqlTableModel(nullptr, QSqlDatabase::database(m_connection));
    m_share->setTable(QStringLiteral("Pga_GiftenAlg"));
    m_share->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_share->setFilter(QStringLiteral("ID = %1").arg(m_taxpayer));
    m_share->select();
    auto *content = new QWidget;
    auto *label = new QLabel(QStringLiteral("Aandeel Partner"), content);
    label->move(12, 26);
    auto *edit = new QLineEdit(content);
    edit->setGeometry(134, 22, 121, 21);
    m_shareMapper = new QDataWidgetMapper;
    m_shareMapper->setModel(m_share);
    // Text typed in the edit reaches m_share only when closeEvent calls submit on the mapper.
    m_shareMapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_shareMapper->addMapping(edit, m_share->fieldIndex(QStringLiteral("AANDEELPARTNER")));
    // Loads the first record into the edit; when the taxpayer has no row the edit stays empty.
    m_shareMapper->toFirst();
    return withStatusBar(content, QString());
}

QWidget *PeerWindow::buildOverviewPage()
{
    static const char *const captions[5] = {"Normale giften", "Giften ( periodiek )",
                                            "Totaal giften", "Aandeel belastingplichtige",
                                            "Aandeel partner"};
    auto *content = new QWidget;
    auto *info = new QLabel(QStringLiteral(" INFORMATIE"), content);
    info->setGeometry(1, 0, 621, 21);
    // Rows lie 32 pixels apart, the label 2 lower than its edit: for i = 2 the label is at 112 and
    // the edit at 110.
    for (int i = 0; i < 5; ++i) {
        (new QLabel(QString::fromLatin1(captions[i]), content))->move(15, 48 + 32 * i);
        m_overview[i] = new QLineEdit(content);
        m_overview[i]->setGeometry(220, 46 + 32 * i, 100, 21);
        m_overview[i]->setReadOnly(true);
    }
    auto *note = new QTextEdit(content);
    note->setGeometry(14, 283, 589, 29);
    note->setPlainText(QStringLiteral("De drempel wordt alleen berekend over het bedrag van de "
                                      "normale giften (cat.1)'."));
    // Needs all five edits and m_share in place.
    fillOverview();
    return withStatusBar(content, QString());
}

// Reads the model, not the database, so a submitted edit counts before it is stored. No row or a
// NULL share gives 0.
double PeerWindow::shareOfPartner() const
{
    return m_share->rowCount() > 0
               ? m_share->record(0).value(QStringLiteral("AANDEELPARTNER")).toDouble()
               : 0.0;
}

void PeerWindow::fillOverview()
{
    QSqlQuery totals(QSqlDatabase::database(m_connection));
    totals.prepare(QStringLiteral("SELECT NORM_GIFTEN, GIFTEN_PU FROM Tot_Pga WHERE ID = ?"));
    totals.addBindValue(m_taxpayer);
    totals.exec();
    const bool found = totals.next();
    const double normal = found ? totals.value(0).toDouble() : 0;
    const double periodic = found ? totals.value(1).toDouble() : 0;
    const double share = shareOfPartner();
    m_total = normal + periodic;
    // With 80 normal, 20 periodic and a share of 12.5 the total is 100, split into 87.50 and
    // 12.50. The total is kept in a member because closeEvent stores it.
    const double values[5] = {normal, periodic, m_total, m_total * (100 - share) / 100,
                              m_total * share / 100};
    for (int i = 0; i < 5; ++i)
        m_overview[i]->setText(QLocale().toString(values[i], 'f', 2));
}

// Values are bound to the question marks in list order. An UPDATE that matches no row still
// returns true.
bool PeerWindow::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// A step that fails keeps the window open, as the module's close does.
void PeerWindow::closeEvent(QCloseEvent *event)
{
    // Must come before submitAll, or the typed share would not yet be in the model.
    m_shareMapper->submit();
    const QVariantList id{m_taxpayer, m_taxpayer};
    // The gift lines are stored first because the sums are taken from the table. The chain stops
    // at the first step that fails.
    bool stored = m_gifts->submitAll() && m_share->submitAll()
                  && exec(QStringLiteral(
                              "UPDATE Tot_Pga SET NORM_GIFTEN = (SELECT SUM (BEDRAG) FROM "
                              "Pga_Giften WHERE CAT = '1' AND ID = ?) WHERE ID = ?"),
                          id)
                  && exec(QStringLiteral("UPDATE Tot_Pga SET GIFTEN_PU = (SELECT SUM (BEDRAG) FROM "
                                         "Pga_Giften WHERE CAT = '2' AND ID = ?) WHERE ID = ?"),
                          id);
    if (stored) {
        // Reads the new sums back, so that m_total is current when it is written to B_Totalen.
        fillOverview();
        stored = exec(QStringLiteral("UPDATE B_Totalen SET PGA_GIFTEN = ? WHERE ID = ?"),
                      {m_total, m_taxpayer})
                 && exec(QStringLiteral("UPDATE Tot_Pga SET GIFTEN_AANDEELPAR = ? WHERE ID = ?"),
                         {shareOfPartner(), m_taxpayer});
    }
    event->setAccepted(stored);
}
