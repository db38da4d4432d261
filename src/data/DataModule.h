#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/TableDef.h"

#include <QObject>
#include <QSet>

#include <array>
#include <functional>
#include <optional>

class DataSource;
class EngineError;
class GiftsView;
class Query;
class Table;
enum class DataAction;

// The module's tables, data sources and query, created once for the life of the library,
// with their record events, the totals recalculation and the write-back on close.
class TDataModule1 : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule1(QObject *parent = nullptr);
    ~TDataModule1() override;

    Table *Tbl_Belastingplichtige;
    Table *Tbl_Pga_Giften;
    Table *Tbl_Pga_GiftenAlg;
    Table *Tbl_Totalen;
    Table *Tbl_B_EindTotalen;
    Table *Tbl_P_EindTotalen;
    DataSource *DtSrc_Belastingplichtige;
    DataSource *DtSrc_Pga_Giften;
    DataSource *DtSrc_GiftenAlg;
    DataSource *DtSrc_Totalen;
    Query *Qry_Totalen;

    // True while the stored category sums of the call's taxpayer match the stored gift
    // lines as far as this process knows. Kept per taxpayer, and checked against the lines
    // whenever the tables open: a call elsewhere may have ended before it recalculated.
    bool GiftTotalsCurrent() const;
    void setGiftTotalsCurrent(bool current);

    // The window of the call in progress; nullptr when there is none.
    void setView(GiftsView *view) { m_view = view; }
    GiftsView *view() const { return m_view; }
    // False after the taxpayer was not found, the tables could not all be opened and linked,
    // or the database cannot be written: the tables then refuse changes and the close writes
    // nothing.
    bool tablesReady() const { return m_tablesReady; }
    // True after OpenGiftTables found that the database would store no change: it said so,
    // and nothing is recalculated or written back.
    bool databaseReadOnly() const { return m_databaseReadOnly; }
    // True after OpenGiftTables failed: its message was shown, nothing else touches the tables.
    bool openFailed() const { return m_openFailed; }
    // How many recalculations have failed so far, for telling whether one step's did.
    int recalculationFailures() const { return m_recalculationFailures; }
    // How many stores of a data control's row the database has refused so far.
    int controlPostFailures() const { return m_controlPostFailures; }
    // True when the taxpayer read has a fiscal partner: FISCAAL_PARTNER is exactly "J".
    bool hasFiscalPartner() const;

    void OpenGiftTables();
    void RecalculateGiftTotals();
    void PostPendingGiftEdits();
    // Stores the row of a data control's table, putting it into edit first, and reads the
    // table again. A table that is not open or refuses changes is left alone; a failure is
    // shown as a warning. True when the row was stored.
    bool PostControlTable(Table &table);
    // Deletes the table's current row, stores the deletion and reads the table again.
    void DeleteCurrentRow(Table &table);
    // The close's write-back, all or nothing (see runAllOrNothing).
    void WriteBackGiftTotals();
    // Runs the steps as one transaction on the alias's connection, holding the write lock and
    // the taxpayer's lock from the start, so one close at a time writes a taxpayer's totals.
    // When a step fails, nothing of them is stored, the tables' rows, cursors and states and
    // the totals' currency are put back as they were, and the error goes on. A call from
    // inside the steps joins the transaction; without the tables ready the steps just run.
    void runAllOrNothing(const std::function<void()> &steps);
    void CloseGiftTables();
    // Drops every edit not stored, for a window that closes without saving.
    void DiscardPendingEdits();

    // Record events.
    void DataModuleCreate();
    void BindDataSetsToAlias();
    void Tbl_Pga_GiftenNewRecord(Table &table);
    void Tbl_Pga_GiftenBeforePost(Table &table);
    void Tbl_Pga_GiftenAlgBeforePost(Table &table);
    void Tbl_Pga_GiftenAfterInsert(Table &table);
    void Tbl_Pga_GiftenAfterEdit(Table &table);
    void Tbl_Pga_GiftenAfterPost(Table &table);
    void Tbl_Pga_GiftenAfterDelete(Table &table);
    void Tbl_Pga_GiftenPostError(Table &table, EngineError &error, DataAction &action);
    void Tbl_TotalenCalcFields(Table &table);
    void DtSrc_Pga_GiftenStateChange(DataSource &source);
    void DtSrc_GiftenAlgStateChange(DataSource &source);
    void DtSrc_Pga_GiftenUpdateData(DataSource &source);
    void DtSrc_GiftenAlgUpdateData(DataSource &source);

private:
    Table *makeTable(const char *name, const TableDef &def);
    DataSource *makeSource(const char *name, Table *table);
    void bindHandlers();
    void openAndLinkTables();
    void linkDetailTables();
    // The alias's connection, kept while it stays usable, as the tables keep theirs.
    Connection connection() const;
    bool databaseWritable() const;
    // Every table of the module, in the order they were made.
    std::array<Table *, 6> tables() const;
    void setTablesWritable(bool writable);
    void checkPartnerShare() const;
    static void checkAmount(Table &table);
    std::array<Money, 2> giftSums() const;
    void checkGiftSums() const;
    void checkStoredSums();
    void writeBack();
    static void storeDerived(Table &table, const QString &field, Money value);
    void runTotalsStatement(const QString &field, const QString &category);

    GiftsView *m_view = nullptr;
    bool m_tablesReady = false;
    bool m_openFailed = false;
    bool m_databaseReadOnly = false;
    bool m_recalculationFailed = false;
    bool m_inTransaction = false;
    int m_recalculationFailures = 0;
    int m_controlPostFailures = 0;
    QSet<qint32> m_staleTotals;
    mutable std::optional<Connection> m_connection;
};

// The module-wide data module: the one created last that still lives.
extern TDataModule1 *DataModule1;
