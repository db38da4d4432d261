/*
 * Keeps a table view, the table's current record and one in-place editor in step. Keys become
 * commands or go into the editor. Moves first call leaveCell, which writes a changed text into its
 * field, and then syncCurrent, which points the view at the table's record. Changes made elsewhere
 * come in through tableChanged. The table's record number decides the row and m_selectedColumn the
 * column, while m_editRow and m_editorModified describe the open editor. leaveCell keeps the typed
 * text; hideEditor alone drops it.
 */
#include "platform/ui/DataGrid.h"

#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/AccessibleFactory.h"
#include "platform/ui/CellTextValidator.h"
#include "platform/ui/DataGridAccessible.h"
#include "platform/ui/DataGridDelegate.h"
#include "platform/ui/DataGridInplaceEdit.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/FieldTextLimit.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DataGridModel(this))
{
    AccessibleFactory::acquire(&DataGridAccessible::create);
    setModel(m_model);
    setItemDelegate(new DataGridDelegate(*this));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(true);
    verticalHeader()->hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { Guard::run([&] { focusMoved(now); }); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { Guard::run([this] { placeEditor(); }); });
}

DataGrid::~DataGrid()
{
    // The base destructors can still move the focus, and the lambda would then reach members
    // already destroyed.
    disconnect(qApp, nullptr, this, nullptr);
    if (DataSource *source = dataSource())
        disconnect(source, nullptr, this, nullptr);
    m_model->setDataSource(nullptr);
    AccessibleFactory::release(&DataGridAccessible::create);
}

void DataGrid::setDataSource(DataSource *source)
{
    if (source == dataSource())
        return;
    if (DataSource *old = dataSource())
        disconnect(old, nullptr, this, nullptr);
    hideEditor();
    m_model->setDataSource(source);
    if (source) {
        connect(source, &DataSource::stateChanged, this,
                [this] { Guard::run([this] { tableChanged(nullptr); }); });
        connect(source, &DataSource::dataChanged, this,
                [this](Field *f) { Guard::run([&] { tableChanged(f); }); });
        // Not guarded: a text that does not convert stops the store that asked for it.
        source->addDataWriter(this, [this, source] {
            if (m_model->dataSource() == source)
                commitEditor();
        });
    }
    syncCurrent();
}

DataSource *DataGrid::dataSource() const
{
    return m_model->dataSource();
}

Table *DataGrid::table() const
{
    return m_model->table();
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    hideEditor();
    m_model->setColumns(columns);
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].width > 0)
            setColumnWidth(c, columns[c].width);
    // Keeps the selection inside the new list: column 4 becomes 2 when three columns are left, and
    // 0 when there are none.
    m_selectedColumn = std::clamp(m_selectedColumn, 0, std::max(0, int(columns.size()) - 1));
    syncCurrent();
}

void DataGrid::setHorizontalLinesOnly(bool on)
{
    m_horizontalLinesOnly = on;
    if (on)
        setShowGrid(false);
    viewport()->update();
}

const QList<GridColumn> &DataGrid::columns() const
{
    return m_model->columns();
}

Field *DataGrid::columnField(int column) const
{
    return m_model->field(column);
}

void DataGrid::setSelectedIndex(int column)
{
    if (column < 0 || column >= columns().size())
        return;
    Table *t = table();
    goToCell(t ? t->recNo() : -1, column);
}

bool DataGrid::isEditorShown() const
{
    // isHidden stays false while merely a parent is hidden, so an editor on a hidden page still
    // counts as shown and its text can still be committed.
    return m_editor && !m_editor->isHidden();
}

QModelIndex DataGrid::editedIndex() const
{
    return isEditorShown() ? m_model->index(m_editRow, m_selectedColumn) : QModelIndex();
}

bool DataGrid::holdsFocus() const
{
    return contains(QApplication::focusWidget());
}

bool DataGrid::contains(const QWidget *w) const
{
    return w && (w == this || isAncestorOf(w));
}

// ---- keys

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // Accepted up front; a key that handleKey has no use for is ignored again, so that Qt offers
    // it to the parent widget.
    event->accept();
    Guard::run([&] {
        if (!handleKey(*event))
            event->ignore();
    });
}

void DataGrid::editorKeyPress(QKeyEvent &event)
{
    keyPressEvent(&event);
}

bool DataGrid::handleKey(QKeyEvent &event)
{
    // A local copy, tested again after the hook: zero ends the handling, and another code selects
    // the command. Typed text is still taken from the event itself.
    int key = event.key();
    if (onKeyDown)
        onKeyDown(key, event.modifiers());
    if (key == 0)
        return true;
    return handleCommandKey(key, event.modifiers()) || handleTypedText(event);
}

bool DataGrid::handleCommandKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    Table *t = table();
    switch (key) {
    case Qt::Key_Up:
        moveRows(-1);
        return true;
    case Qt::Key_Down:
        moveDown();
        return true;
    case Qt::Key_PageUp:
        moveRows(-pageRows());
        return true;
    case Qt::Key_PageDown:
        moveRows(pageRows());
        return true;
    case Qt::Key_Tab:
        if (ctrl)
            return false;
        moveColumn(1, true);
        return true;
    case Qt::Key_Backtab:
        if (ctrl)
            return false;
        moveColumn(-1, true);
        return true;
    case Qt::Key_Escape:
        undo();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        leaveCell();
        return true;
    case Qt::Key_F2:
        if (!isEditorShown())
            openEditor();
        return true;
    case Qt::Key_Insert:
        // Insert with a modifier and Delete without Ctrl are no row commands; returning false lets
        // handleTypedText pass them to an open editor.
        if (modifiers)
            return false;
        insertRow();
        return true;
    case Qt::Key_Delete:
        if (!ctrl)
            return false;
        confirmDelete();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        // With Ctrl the row changes and the column stays: among 10 records, End goes to row 9.
        // Without Ctrl the column changes, unless the editor is open; then the key goes on to the
        // editor.
        if (ctrl && t)
            goToCell(key == Qt::Key_Home ? 0 : t->recordCount() - 1, m_selectedColumn);
        else if (!ctrl && !isEditorShown())
            goToCell(t ? t->recNo() : -1, key == Qt::Key_Home ? 0 : int(columns().size()) - 1);
        else
            return false;
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (isEditorShown())
            return false;
        moveColumn(key == Qt::Key_Left ? -1 : 1, false);
        return true;
    default:
        return false;
    }
}

bool DataGrid::handleTypedText(QKeyEvent &event)
{
    const QString text = event.text();
    // Keys without printable text go straight to an open editor and skip the hook. Backspace is
    // the exception: it passes the hook and can open the editor.
    if (text.isEmpty() || (!text.at(0).isPrint() && text.at(0) != u'\b')) {
        if (!isEditorShown())
            return false;
        m_editor->type(event);
        return true;
    }
    QChar ch = text.at(0);
    if (onKeyPress)
        onKeyPress(ch);
    if (ch.isNull())
        return true;
    // openEditor selects the whole text, so the first character typed on a closed cell replaces
    // it, and a backspace clears it.
    if (!isEditorShown() && !openEditor())
        return false;
    typeIntoEditor(event, ch);
    return true;
}

void DataGrid::typeIntoEditor(QKeyEvent &event, QChar ch)
{
    if (ch == event.text().at(0)) {
        m_editor->type(event);
        return;
    }
    // The hook put another character in place of the typed one, so the editor gets a copy of the
    // event carrying that one.
    QKeyEvent changed(event.type(), event.key(), event.modifiers(), QString(ch));
    m_editor->type(changed);
}

int DataGrid::pageRows() const
{
    // A viewport 200 high with rows of 22 gives 9 rows. The inner max prevents a division by zero,
    // the outer one a page that does not move.
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

// ---- moving

void DataGrid::goToCell(int row, int column)
{
    Table *t = table();
    // The cell is left before the column or row changes, because commitEditor writes into the
    // field of m_selectedColumn. If the text does not convert, the exception leaves both where
    // they were.
    if (column != m_selectedColumn) {
        leaveCell();
        m_selectedColumn = column;
    }
    if (t && row != t->recNo()) {
        leaveCell();
        t->moveTo(row);
    }
    syncCurrent();
}

void DataGrid::moveRows(int delta)
{
    if (Table *t = table()) {
        leaveCell();
        t->moveTo(t->recNo() + delta);
        syncCurrent();
    }
}

void DataGrid::moveDown()
{
    Table *t = table();
    if (!t)
        return;
    if (t->recNo() < t->recordCount() - 1) {
        moveRows(1);
        return;
    }
    // Committing comes before the test: text typed into a new row makes it a touched one, after
    // which another row may follow. An untouched new row is not followed by a second.
    leaveCell();
    if (onUntouchedNewRow() || t->isReadOnly())
        return;
    t->append();
    syncCurrent();
}

void DataGrid::moveColumn(int delta, bool wrap)
{
    Table *t = table();
    const int column = m_selectedColumn + delta;
    const int count = int(columns().size());
    if (column >= 0 && column < count) {
        goToCell(t ? t->recNo() : -1, column);
        return;
    }
    // Past the edge, only a wrapping move with a table goes on, and not backwards from the first
    // row. With 4 columns, Tab on column 3 gives column 0 of the next row.
    if (!wrap || !t || (delta < 0 && t->recNo() <= 0))
        return;
    leaveCell();
    m_selectedColumn = delta > 0 ? 0 : count - 1;
    if (delta > 0)
        moveDown();
    else
        moveRows(-1);
    // moveDown can return without a new row, and the view must still follow the changed column.
    syncCurrent();
}

bool DataGrid::onUntouchedNewRow() const
{
    Table *t = table();
    // m_editorModified counts too, since typed text reaches the field, and so the table, only when
    // it is committed.
    return t && t->state() == DataSetState::Insert && !t->isModified() && !m_editorModified;
}

void DataGrid::undo()
{
    // Escape works in two steps: the first restores the cell's text and keeps the editor open, the
    // next closes it and cancels the row's edit. setText does not emit textEdited, so the restored
    // text is not marked as changed.
    if (isEditorShown() && m_editorModified) {
        const Field *f = selectedField();
        m_editor->setText(f ? f->editText() : QString());
        m_editor->selectAll();
        m_editorModified = false;
        return;
    }
    hideEditor();
    Table *t = table();
    if (t && t->isEditing())
        t->cancel();
}

void DataGrid::confirmDelete()
{
    Table *t = table();
    // The question is asked last, so it does not appear when there is nothing to delete.
    if (!t || t->isReadOnly() || t->isEmpty() || !Dialogs::confirm(m_deleteQuestion))
        return;
    // Drops the typed text instead of committing it, so a text that does not convert cannot stop
    // the deletion.
    hideEditor();
    t->deleteRecord();
}

void DataGrid::insertRow()
{
    Table *t = table();
    if (!t || t->isReadOnly())
        return;
    leaveCell();
    if (onUntouchedNewRow())
        return;
    t->insert();
    syncCurrent();
}

// ---- the cell editor

bool DataGrid::openEditor()
{
    Table *t = table();
    if (!t || t->isReadOnly() || !selectedField())
        return false;
    if (t->isEmpty())
        t->edit(); // appends the row the typing goes into
    if (!m_editor) {
        m_editor = new DataGridInplaceEdit(*this, viewport());
        m_editor->setValidator(new CellTextValidator(*this, *m_editor));
        connect(m_editor, &QLineEdit::textEdited, this,
                [this] { Guard::run([this] { editorEdited(); }); });
    }
    // Read after edit, which may have appended the row. tableChanged later compares the table's
    // row with this one.
    m_editRow = t->recNo();
    showFieldText(*m_editor, selectedField(), selectedField()->editText());
    m_editor->setAlignment(columns()[m_selectedColumn].alignment | Qt::AlignVCenter);
    m_editorModified = false;
    m_editor->show();
    placeEditor();
    // The editor takes the focus only from the grid itself, not from another control.
    if (hasFocus())
        m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->selectAll();
    return true;
}

// Runs at each change by the user. When the table cannot be put into edit, the field's text comes
// back and the error goes on to the caller.
void DataGrid::editorEdited()
{
    m_editorModified = true;
    try {
        ensureEditing();
    } catch (...) {
        const Field *f = selectedField();
        m_editor->setText(f ? f->editText() : QString());
        m_editorModified = false;
        throw;
    }
}

void DataGrid::ensureEditing()
{
    Table *t = table();
    // A row already being edited or inserted keeps its state.
    if (t && t->state() == DataSetState::Browse)
        t->edit();
}

void DataGrid::commitEditor()
{
    if (!isEditorShown() || !m_editorModified)
        return;
    Field *f = selectedField();
    if (!f)
        return;
    ensureEditing();
    f->setText(m_editor->text());
    // Cleared only after setText succeeds: when it throws, the text still counts as changed and
    // the editor stays open.
    m_editorModified = false;
}

void DataGrid::leaveCell()
{
    commitEditor();
    hideEditor();
}

void DataGrid::hideEditor()
{
    if (!isEditorShown())
        return;
    m_editorModified = false;
    // Hiding a focused widget makes Qt pass the focus on, possibly out of the grid, which
    // focusMoved would take for leaving. The grid takes it first.
    if (m_editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_editor->hide();
}

void DataGrid::placeEditor()
{
    if (isEditorShown())
        m_editor->setGeometry(visualRect(m_model->index(m_editRow, m_selectedColumn)));
}

// A hidden grid lays its headers out once shown: their show asks for it again.
void DataGrid::updateGeometries()
{
    if (!isVisible())
        return;
    QTableView::updateGeometries();
    alignTopRow();
    Guard::run([this] { placeEditor(); });
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    alignTopRow();
    Guard::run([this] { placeEditor(); });
}

// Scrolled to the end, the view would put the last row on its bottom edge and the top row
// half under the titles: the top row starts at the top, and the last one, which the range
// leaves room for, is whole all the same.
void DataGrid::alignTopRow()
{
    const QScrollBar *bar = verticalScrollBar();
    if (verticalScrollMode() != ScrollPerItem || bar->maximum() == 0
        || bar->value() != bar->maximum())
        return;
    QHeaderView *rows = verticalHeader();
    // The bar counts rows and the header's offset counts pixels: at value 7, with visible rows of
    // 20, the offset becomes 140.
    const int top = rows->sectionPosition(rows->logicalIndex(bar->value()));
    if (rows->offset() == top)
        return;
    rows->setOffset(top);
    viewport()->update();
}

// ---- following the table

void DataGrid::tableChanged(Field *field)
{
    // A change of one field redraws that field and leaves the editor and the current cell alone.
    if (field) {
        m_model->fieldChanged(field);
        return;
    }
    m_model->refresh();
    Table *t = table();
    // The editor belongs to the row it was opened on; once the table is elsewhere, its text must
    // not end up in another record.
    if (!t || t->recNo() != m_editRow)
        hideEditor();
    syncCurrent();
    placeEditor();
}

void DataGrid::syncCurrent()
{
    // setCurrentIndex calls currentChanged at once; the flag keeps that call from moving the table
    // in turn.
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    Table *t = table();
    if (t && t->recNo() >= 0 && m_selectedColumn < columns().size())
        setCurrentIndex(m_model->index(t->recNo(), m_selectedColumn));
    else
        setCurrentIndex({});
    viewport()->update();
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // What passes here is a move made by the view itself, such as a click, which the table now has
    // to follow.
    if (m_syncing || !current.isValid())
        return;
    Guard::run([&] { goToCell(current.row(), current.column()); });
    // When the old cell could not be left, this takes the view back to the cell the table is still
    // on.
    syncCurrent();
}

// ---- focus

void DataGrid::focusMoved(QWidget *now)
{
    const std::optional<ControlFocus::Move> move = m_controlFocus.follow(window(), now);
    if (!move)
        return;
    // The grid and its editor count as one, so a move between them neither enters nor leaves.
    const bool wasIn = contains(move->from);
    const bool isIn = contains(move->to);
    if (wasIn && !isIn)
        leaveGrid();
    else if (!wasIn && isIn && onEnter)
        onEnter();
}

void DataGrid::leaveGrid()
{
    try {
        Table *t = table();
        // A new row without any input is dropped on leaving. Otherwise the cell's text goes into
        // its field, while the row stays in edit.
        if (onUntouchedNewRow())
            t->cancel();
        else
            commitEditor();
    } catch (...) {
        // The focus comes back, and the rethrow skips hideEditor and onExit, so the refused text
        // stays in the open editor.
        setFocus(Qt::OtherFocusReason);
        throw;
    }
    hideEditor();
    if (onExit)
        onExit();
}
