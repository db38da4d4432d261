#include "data/DataModule.h"

#include "data/GiftFields.h"
#include "data/GiftTables.h"
#include "data/GiftsView.h"
#include "data/HostCallContext.h"
#include "data/PercentOf.h"
#include "platform/Dialogs.h"
#include "platform/EAbort.h"
#include "platform/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineCause.h"
#include "platform/db/EngineError.h"
#include "platform/db/Query.h"
#include "platform/db/ReadTransaction.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "support/SharedConstants.h"

#include <vector>

TDataModule1 *DataModule1 = nullptr;

namespace {

const QString partnerShareTooHigh = QStringLiteral("Percentage kan niet groter dan 100 % zijn ");
const QString partnerShareBelowZero = QStringLiteral("Percentage kan niet kleiner dan 0 % zijn ");
const QString amountTooLarge = QStringLiteral("U kunt maximaal € 100.000.000 ingeven");
const Money largestAmount = Money::fromWhole(100'000'000);

// The key the closes of one taxpayer serialise on: the taxpayer's ID under a prefix of the
// module's own, apart from the keys any other program of the database may lock.
qint64 totalsLockKey(qint32 taxpayerId)
{
    constexpr qint64 giftTotals = 0x47494654; // "GIFT"
    return (giftTotals << 32) | static_cast<quint32>(taxpayerId);
}

void setMoneyFormats(Table &table, const QStringList &fields)
{
    for (const QString &name : fields)
        table.fieldByName(name).setDisplayFormat(QStringLiteral("#,0"));
}

} // namespace

TDataModule1::TDataModule1(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule1"));
    Tbl_Belastingplichtige = makeTable("Tbl_Belastingplichtige", GiftTables::belastingplichtige());
    Tbl_Pga_Giften = makeTable("Tbl_Pga_Giften", GiftTables::pgaGiften());
    Tbl_Pga_GiftenAlg = makeTable("Tbl_Pga_GiftenAlg", GiftTables::pgaGiftenAlg());
    Tbl_Totalen = makeTable("Tbl_Totalen", GiftTables::totalen());
    Tbl_B_EindTotalen = makeTable("Tbl_B_EindTotalen", GiftTables::bEindTotalen());
    Tbl_P_EindTotalen = makeTable("Tbl_P_EindTotalen", GiftTables::pEindTotalen());
    DtSrc_Belastingplichtige = makeSource("DtSrc_Belastingplichtige", Tbl_Belastingplichtige);
    DtSrc_Pga_Giften = makeSource("DtSrc_Pga_Giften", Tbl_Pga_Giften);
    DtSrc_GiftenAlg = makeSource("DtSrc_GiftenAlg", Tbl_Pga_GiftenAlg);
    DtSrc_Totalen = makeSource("DtSrc_Totalen", Tbl_Totalen);
    Qry_Totalen = new Query(this);
    Qry_Totalen->setObjectName(QStringLiteral("Qry_Totalen"));

    setMoneyFormats(*Tbl_Pga_Giften, {GiftFields::BEDRAG});
    setMoneyFormats(*Tbl_Totalen,
                    {GiftFields::NORM_GIFTEN, GiftFields::GIFTEN_PU, GiftFields::GIFTEN,
                     GiftFields::CALC_TOTAAL, GiftFields::GIFTEN_AANDEELPAR, GiftFields::DR_GIFTEN,
                     GiftFields::CALC_AANDEELBELPL, GiftFields::CALC_AANDEELPARTNER});
    Tbl_Totalen->fieldByName(GiftFields::DR_GIFTEN).setEditFormat(QStringLiteral("#"));
    setMoneyFormats(*Tbl_B_EindTotalen, {GiftFields::PGA_GIFTEN});
    setMoneyFormats(*Tbl_P_EindTotalen, {GiftFields::PGA_GIFTEN});

    bindHandlers();
    DataModule1 = this;
    DataModuleCreate();
}

TDataModule1::~TDataModule1()
{
    if (DataModule1 == this)
        DataModule1 = nullptr;
}

Table *TDataModule1::makeTable(const char *name, const TableDef &def)
{
    auto *table = new Table(this);
    table->setObjectName(QLatin1String(name));
    table->setTableName(def.name);
    table->setFieldDefs(def.fields);
    return table;
}

DataSource *TDataModule1::makeSource(const char *name, Table *table)
{
    auto *source = new DataSource(this);
    source->setObjectName(QLatin1String(name));
    source->setDataSet(table);
    return source;
}

void TDataModule1::bindHandlers()
{
    using namespace std::placeholders;
    Tbl_Pga_Giften->onNewRecord = std::bind(&TDataModule1::Tbl_Pga_GiftenNewRecord, this, _1);
    Tbl_Totalen->onNewRecord = Tbl_Pga_Giften->onNewRecord;
    Tbl_Pga_Giften->beforePost = std::bind(&TDataModule1::Tbl_Pga_GiftenBeforePost, this, _1);
    Tbl_Pga_GiftenAlg->beforePost = std::bind(&TDataModule1::Tbl_Pga_GiftenAlgBeforePost, this, _1);
    Tbl_Pga_Giften->afterInsert = std::bind(&TDataModule1::Tbl_Pga_GiftenAfterInsert, this, _1);
    Tbl_Pga_Giften->afterEdit = std::bind(&TDataModule1::Tbl_Pga_GiftenAfterEdit, this, _1);
    Tbl_Pga_Giften->afterPost = std::bind(&TDataModule1::Tbl_Pga_GiftenAfterPost, this, _1);
    Tbl_Pga_Giften->afterDelete = std::bind(&TDataModule1::Tbl_Pga_GiftenAfterDelete, this, _1);
    Tbl_Pga_Giften->onPostError = std::bind(&TDataModule1::Tbl_Pga_GiftenPostError, this, _1, _2,
                                            _3);
    Tbl_Totalen->onPostError = Tbl_Pga_Giften->onPostError;
    Tbl_Totalen->onCalcFields = std::bind(&TDataModule1::Tbl_TotalenCalcFields, this, _1);
    // Besides the totals row, its calculation reads the share as it stands.
    Tbl_Totalen->calcInput = [this] {
        return Tbl_Pga_GiftenAlg->isActive()
                   ? Tbl_Pga_GiftenAlg->findField(GiftFields::AANDEELPARTNER)->value()
                   : QVariant();
    };
    DtSrc_Pga_Giften->onStateChange = std::bind(&TDataModule1::DtSrc_Pga_GiftenStateChange, this,
                                                _1);
    DtSrc_Totalen->onStateChange = DtSrc_Pga_Giften->onStateChange;
    DtSrc_GiftenAlg->onStateChange = std::bind(&TDataModule1::DtSrc_GiftenAlgStateChange, this, _1);
    DtSrc_Pga_Giften->onUpdateData = std::bind(&TDataModule1::DtSrc_Pga_GiftenUpdateData, this, _1);
    DtSrc_GiftenAlg->onUpdateData = std::bind(&TDataModule1::DtSrc_GiftenAlgUpdateData, this, _1);
}

// ---- creation and opening

void TDataModule1::DataModuleCreate()
{
    BindDataSetsToAlias();
}

void TDataModule1::BindDataSetsToAlias()
{
    for (Table *table : tables())
        table->setDatabaseName(CurrentYearAlias);
    for (Query *query : findChildren<Query *>(Qt::FindDirectChildrenOnly))
        query->setDatabaseName(CurrentYearAlias);
}

void TDataModule1::OpenGiftTables()
{
    m_tablesReady = false;
    m_openFailed = false;
    m_databaseReadOnly = false;
    try {
        openAndLinkTables();
        if (m_view)
            m_view->focusGiftGrid();
    } catch (const Exception &error) {
        m_tablesReady = false;
        m_openFailed = true;
        Dialogs::error(QStringLiteral("Fout bij openen tabellen \n\r") + error.message());
    }
    setTablesWritable(m_tablesReady);
}

void TDataModule1::openAndLinkTables()
{
    // Refuse changes until the taxpayer is found and everything is linked to that row.
    setTablesWritable(false);
    const qint32 id = HostCallContext::current().TaxpayerId;
    // Only the call's taxpayer row is read: opening reads one row however many returns the
    // database holds, and an unknown taxpayer shows no row at all, so no detail table
    // follows another taxpayer's row.
    Tbl_Belastingplichtige->setRange(GiftFields::ID, id);
    // Linked before they first open too, so that the first call of a process does not read
    // every taxpayer's detail rows; the links stay on the tables between calls.
    linkDetailTables();
    // The tables are read from one state of the database. A box ends that first: it would
    // hold the state while the person reads it.
    ReadTransaction reading(connection());
    for (Table *t : {Tbl_Belastingplichtige, Tbl_Pga_Giften, Tbl_Pga_GiftenAlg, Tbl_B_EindTotalen,
                     Tbl_P_EindTotalen})
        t->open();
    const bool found = Tbl_Belastingplichtige->findKey({id});
    if (!found) {
        reading.end();
        Dialogs::error(QStringLiteral("Kan record niet vinden"));
    }
    Tbl_Totalen->open();
    linkDetailTables();
    reading.end();
    // Said now, before anything is typed, rather than by every store and at the close.
    m_databaseReadOnly = !databaseWritable();
    if (found && m_databaseReadOnly)
        Dialogs::warning(EngineCause::readOnly());
    m_tablesReady = found && !m_databaseReadOnly;
    if (found)
        checkStoredSums();
}

Connection TDataModule1::connection() const
{
    if (!m_connection || !m_connection->isUsable())
        m_connection = Connection::forAlias(Tbl_Pga_Giften->databaseName());
    return *m_connection;
}

bool TDataModule1::databaseWritable() const
{
    return connection().canWrite({Tbl_Pga_Giften->tableName(), Tbl_Pga_GiftenAlg->tableName(),
                                  Tbl_Totalen->tableName(), Tbl_B_EindTotalen->tableName()});
}

void TDataModule1::linkDetailTables()
{
    const QList<std::pair<Table *, QString>> links
        = {{Tbl_Pga_GiftenAlg, QStringLiteral("Index_Pga_GiftenAlg")},
           {Tbl_Pga_Giften, QStringLiteral("Index_Pga_Giften")},
           {Tbl_Totalen, QStringLiteral("Index_Totalen")},
           {Tbl_B_EindTotalen, QStringLiteral("Index_Totalen")},
           {Tbl_P_EindTotalen, QStringLiteral("Index_Totalen")}};
    for (const auto &[table, index] : links) {
        table->setIndexName(index);
        table->setMasterSource(DtSrc_Belastingplichtige);
        table->setMasterFields(GiftFields::ID);
    }
}

std::array<Table *, 6> TDataModule1::tables() const
{
    return {Tbl_Belastingplichtige, Tbl_Pga_Giften,   Tbl_Pga_GiftenAlg, Tbl_Totalen,
            Tbl_B_EindTotalen,      Tbl_P_EindTotalen};
}

void TDataModule1::setTablesWritable(bool writable)
{
    for (Table *table : tables())
        table->setReadOnly(!writable);
}

// ---- totals

bool TDataModule1::GiftTotalsCurrent() const
{
    return !m_staleTotals.contains(HostCallContext::current().TaxpayerId);
}

void TDataModule1::setGiftTotalsCurrent(bool current)
{
    const qint32 id = HostCallContext::current().TaxpayerId;
    if (current)
        m_staleTotals.remove(id);
    else
        m_staleTotals.insert(id);
}

void TDataModule1::RecalculateGiftTotals()
{
    if (GiftTotalsCurrent() || m_databaseReadOnly)
        return;
    if (m_view) {
        m_view->setProgressMaximum(2);
        m_view->setProgressPosition(0);
    }
    m_recalculationFailed = false;
    try {
        checkGiftSums();
        runTotalsStatement(GiftFields::NORM_GIFTEN, QStringLiteral("1"));
        runTotalsStatement(GiftFields::GIFTEN_PU, QStringLiteral("2"));
    } catch (const Exception &error) {
        m_recalculationFailed = true;
        ++m_recalculationFailures;
        Dialogs::error(QStringLiteral("Fout in berekening Giften\n") + error.message());
    }
    Tbl_Totalen->refresh();
    if (m_view)
        m_view->setProgressPosition(0);
    setGiftTotalsCurrent(true);
}

void TDataModule1::runTotalsStatement(const QString &field, const QString &category)
{
    const QString condition = QStringLiteral("CAT = \"%1\"").arg(category);
    Qry_Totalen->sql().clear();
    Qry_Totalen->sql().append(QStringLiteral("UPDATE \"Tot_Pga.db\" SET ") + field
                              + QStringLiteral(" = (SELECT SUM (") + GiftFields::BEDRAG
                              + QStringLiteral(") FROM \"Pga_Giften.db\""));
    Qry_Totalen->sql().append(QStringLiteral("WHERE ") + condition
                              + QStringLiteral(" AND ID = :IDD) WHERE ID = :IDD"));
    Qry_Totalen->setParam(QStringLiteral("IDD"), HostCallContext::current().TaxpayerId);
    Qry_Totalen->execSQL();
    if (m_view)
        m_view->stepProgress();
}

void TDataModule1::PostPendingGiftEdits()
{
    for (Table *table : {Tbl_Pga_Giften, Tbl_Pga_GiftenAlg}) {
        if (!table->isEditing())
            continue;
        table->post();
        table->flushBuffers();
        table->refresh();
    }
}

bool TDataModule1::PostControlTable(Table &table)
{
    // A table that refuses changes (no taxpayer to link to) has nothing to store.
    if (!table.isActive() || table.isReadOnly())
        return false;
    bool stored = false;
    try {
        if (!table.isEditing())
            table.edit();
        if (table.isEditing()) {
            table.post();
            table.flushBuffers();
            stored = true;
            table.refresh();
        }
    } catch (const Exception &error) {
        if (dynamic_cast<const EngineError *>(&error))
            ++m_controlPostFailures;
        Dialogs::warning(QStringLiteral("Fout: \n") + error.message());
    }
    return stored;
}

void TDataModule1::DeleteCurrentRow(Table &table)
{
    table.deleteRecord();
    table.flushBuffers();
    table.refresh();
}

// ---- write-back on close

void TDataModule1::WriteBackGiftTotals()
{
    if (!m_tablesReady)
        return;
    runAllOrNothing([this] { writeBack(); });
}

void TDataModule1::runAllOrNothing(const std::function<void()> &steps)
{
    if (m_inTransaction || !m_tablesReady) {
        steps();
        return;
    }
    const std::array<Table *, 6> tables = this->tables();
    // What the controls hold goes into the rows first, so it is what is put back.
    for (Table *table : tables)
        if (table->isEditing())
            table->updateRecord();
    std::vector<Table::Saved> saved;
    saved.reserve(tables.size());
    for (const Table *table : tables)
        saved.push_back(table->saved());
    const QSet<qint32> staleTotals = m_staleTotals;
    const bool recalculationFailed = m_recalculationFailed;
    m_inTransaction = true;
    try {
        Transaction transaction(connection());
        transaction.lockKey(totalsLockKey(HostCallContext::current().TaxpayerId));
        steps();
        transaction.commit();
    } catch (...) {
        m_inTransaction = false;
        for (size_t i = 0; i < tables.size(); ++i)
            tables[i]->restore(saved[i]);
        m_staleTotals = staleTotals;
        m_recalculationFailed = recalculationFailed;
        throw;
    }
    m_inTransaction = false;
}

void TDataModule1::writeBack()
{
    checkPartnerShare();
    // The rows as stored now, read under the lock: since they were read, another
    // workstation may have stored lines, or changed the totals rows (fields of its own, or
    // these same totals in a close of its own).
    Tbl_Pga_Giften->refresh();
    Tbl_Totalen->refresh();
    Tbl_B_EindTotalen->refresh();
    checkStoredSums();
    // Lines changed since the last recalculation would otherwise leave a stale total; so
    // would a recalculation that failed (on a locked database, say): it is tried again.
    if (m_recalculationFailed)
        setGiftTotalsCurrent(false);
    RecalculateGiftTotals();
    // Its message is shown; the sums do not match the lines, so nothing is written back and
    // the window stays open for the next try.
    if (m_recalculationFailed)
        throw EAbort();

    storeDerived(*Tbl_B_EindTotalen, GiftFields::PGA_GIFTEN,
                 Tbl_Totalen->fieldByName(GiftFields::CALC_TOTAAL).asMoney());
    storeDerived(*Tbl_Totalen, GiftFields::GIFTEN_AANDEELPAR,
                 Tbl_Pga_GiftenAlg->fieldByName(GiftFields::AANDEELPARTNER).asMoney());

    PostPendingGiftEdits();
}

// A value the write-back derives anew each time, from rows read again under the lock. A row
// that holds it already and has nothing pending would store nothing.
void TDataModule1::storeDerived(Table &table, const QString &field, Money value)
{
    Field &target = table.fieldByName(field);
    const QVariant held = target.value();
    if (table.state() == DataSetState::Browse && !table.isEmpty()
        && held.metaType() == QMetaType::fromType<double>() && held.toDouble() == value.toDouble())
        return;
    table.edit();
    target.setMoney(value);
    table.post();
    table.flushBuffers();
}

void TDataModule1::DiscardPendingEdits()
{
    for (Table *table : tables())
        if (table->isEditing())
            table->cancel();
    // The sums may no longer match the stored lines: the next close recalculates them.
    setGiftTotalsCurrent(false);
}

void TDataModule1::CloseGiftTables()
{
    for (Table *t : {Tbl_Pga_Giften, Tbl_Totalen, Tbl_B_EindTotalen, Tbl_P_EindTotalen,
                     Tbl_Belastingplichtige})
        t->close();
}

bool TDataModule1::hasFiscalPartner() const
{
    return Tbl_Belastingplichtige->isActive()
           && Tbl_Belastingplichtige->fieldByName(GiftFields::FISCAAL_PARTNER).asString()
                  == QLatin1String("J");
}

void TDataModule1::checkPartnerShare() const
{
    const Field *share = Tbl_Pga_GiftenAlg->findField(GiftFields::AANDEELPARTNER);
    if (!share || !Tbl_Pga_GiftenAlg->isActive())
        return;
    // As typed, not rounded to whole percents: 100,4 % leaves the taxpayer a part below 0.
    const Money value = share->asMoney();
    if (value > Money::fromWhole(100))
        throw Exception(partnerShareTooHigh);
    if (value < Money())
        throw Exception(partnerShareBelowZero);
}

void TDataModule1::checkAmount(Table &table)
{
    const Money amount = table.fieldByName(GiftFields::BEDRAG).asMoney();
    if (amount > largestAmount || amount < Money() - largestAmount)
        throw Exception(amountTooLarge);
}

// The category sums of the lines as read; throws Exception for a sum beyond the money range.
std::array<Money, 2> TDataModule1::giftSums() const
{
    const int amount = Tbl_Pga_Giften->fieldByName(GiftFields::BEDRAG).index();
    const int category = Tbl_Pga_Giften->fieldByName(GiftFields::CAT).index();
    std::array<Money, 2> sums;
    static constexpr std::array<QByteArrayView, 2> categories = {"1", "2"};
    Tbl_Pga_Giften->forEachNumber(amount, category, categories, [&sums](double value, int index) {
        if (index >= 0)
            sums[index] += Money::fromDouble(value);
    });
    return sums;
}

// The sums the statements are about to store: a sum beyond the money range is refused
// before anything is written.
void TDataModule1::checkGiftSums() const
{
    if (!Tbl_Pga_Giften->isActive())
        return;
    const std::array<Money, 2> sums = giftSums();
    // Their total too: the totals row adds them up whenever it is read.
    static_cast<void>(sums[0] + sums[1]);
}

// Sums that the lines do not add up to (left by a call that ended before it recalculated,
// or by the host) count as not current, so the next page change or close puts them right.
// Without a totals row the recalculation has nothing to put right; sums already not current
// need no second look.
void TDataModule1::checkStoredSums()
{
    if (Tbl_Totalen->isEmpty() || !GiftTotalsCurrent())
        return;
    try {
        const std::array<Money, 2> sums = giftSums();
        if (Tbl_Totalen->fieldByName(GiftFields::NORM_GIFTEN).asMoney() == sums[0]
            && Tbl_Totalen->fieldByName(GiftFields::GIFTEN_PU).asMoney() == sums[1])
            return;
    } catch (const Exception &) {
        // Out of range: the recalculation says so.
    }
    setGiftTotalsCurrent(false);
}

// ---- record events

void TDataModule1::Tbl_Pga_GiftenNewRecord(Table &)
{
    if (m_view)
        m_view->setGiftGridColumn(0);
}

void TDataModule1::Tbl_Pga_GiftenBeforePost(Table &table)
{
    if (&table == Tbl_Pga_Giften)
        checkAmount(table);
    table.fieldByName(GiftFields::AANGEVER)
        .setString(QString::number(HostCallContext::current().Role));
}

void TDataModule1::Tbl_Pga_GiftenAlgBeforePost(Table &table)
{
    checkPartnerShare();
    Tbl_Pga_GiftenBeforePost(table);
}

void TDataModule1::Tbl_Pga_GiftenAfterInsert(Table &)
{
    setGiftTotalsCurrent(false);
}

void TDataModule1::Tbl_Pga_GiftenAfterEdit(Table &)
{
    setGiftTotalsCurrent(false);
}

void TDataModule1::Tbl_Pga_GiftenAfterPost(Table &)
{
    setGiftTotalsCurrent(false);
}

void TDataModule1::Tbl_Pga_GiftenAfterDelete(Table &)
{
    setGiftTotalsCurrent(false);
}

void TDataModule1::Tbl_Pga_GiftenPostError(Table &, EngineError &, DataAction &)
{
    Dialogs::error(QStringLiteral("Fout bij opslaan (Giften)/Pga "));
}

void TDataModule1::Tbl_TotalenCalcFields(Table &table)
{
    const Money total = table.fieldByName(GiftFields::NORM_GIFTEN).asMoney()
                        + table.fieldByName(GiftFields::GIFTEN_PU).asMoney();
    table.fieldByName(GiftFields::CALC_TOTAAL).setMoney(total);
    const Field *shareField = Tbl_Pga_GiftenAlg->findField(GiftFields::AANDEELPARTNER);
    const Money share = Tbl_Pga_GiftenAlg->isActive() ? shareField->asMoney() : Money();
    table.fieldByName(GiftFields::CALC_AANDEELBELPL)
        .setMoney(percentOf(Money::fromWhole(100) - share, total));
    table.fieldByName(GiftFields::CALC_AANDEELPARTNER).setMoney(percentOf(share, total));
}

void TDataModule1::DtSrc_Pga_GiftenStateChange(DataSource &)
{
    if (m_view)
        m_view->ShowTableState(StatusBarId::Giften, *Tbl_Pga_Giften);
}

void TDataModule1::DtSrc_GiftenAlgStateChange(DataSource &)
{
    if (m_view)
        m_view->ShowTableState(StatusBarId::Aandeel, *Tbl_Pga_GiftenAlg);
}

void TDataModule1::DtSrc_Pga_GiftenUpdateData(DataSource &)
{
    Tbl_Totalen->open();
    Tbl_Totalen->refresh();
}

void TDataModule1::DtSrc_GiftenAlgUpdateData(DataSource &)
{
    DtSrc_Pga_GiftenUpdateData(*DtSrc_Pga_Giften);
}
