#pragma once

#include "platform/ui/ControlFocus.h"
#include "platform/ui/GridColumn.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QTableView>
#include <functional>

class DataGridInplaceEdit;
class DataGridModel;
class DataSource;
class Field;
class Table;
struct GridCellPaint;

// A data grid: one row per record of a data source's table, the current row following the
// table's cursor both ways, columns bound to fields. Typing in a cell opens the in-place
// cell editor, in which typing stops at a text field's width, and its first change puts the
// row into edit (insert on an empty table); moving to another row stores a changed row and
// drops an unchanged new one; Down on the last row appends; Escape undoes the cell, then the
// row; Insert inserts a row; Ctrl+Delete deletes the current row after a confirmation;
// leaving the grid drops an unchanged new row. On a table that refuses changes it opens no
// cell editor and appends, inserts and deletes nothing: the keys only move.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    // The source's table while it is open, else nullptr.
    Table *table() const;

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const;
    // The field of a column, nullptr while the table is closed.
    Field *columnField(int column) const;

    // The current column, counted from 0.
    int selectedIndex() const { return m_selectedColumn; }
    void setSelectedIndex(int column);
    Field *selectedField() const { return columnField(m_selectedColumn); }

    // The cell editor: nullptr until first needed, then kept while the grid lives.
    DataGridInplaceEdit *inplaceEditor() const { return m_editor; }
    bool isEditorShown() const;
    // The cell the editor shows over, invalid while it is hidden.
    QModelIndex editedIndex() const;
    // The grid or its cell editor holds the keyboard focus.
    bool holdsFocus() const;

    // Lines between the rows and none between the columns: every data cell then keeps its
    // bottom pixel row for the line.
    void setHorizontalLinesOnly(bool on);
    bool horizontalLinesOnly() const { return m_horizontalLinesOnly; }

    // The question Ctrl+Delete asks before deleting.

    // Called for every data cell painted (title cells never); it may set the colours.
    std::function<void(GridCellPaint &)> onDrawColumnCell;
    // Called for every key going down in the grid or its editor, before the grid handles
    // it; setting the key to 0 swallows it.
    std::function<void(int &key, Qt::KeyboardModifiers modifiers)> onKeyDown;
    // Called for every character typed into a cell; the null character swallows it. A text
    // pasted into the cell editor goes through it character by character and is refused
    // whole when it swallows one.
    std::function<void(QChar &key)> onKeyPress;
    // The focus came into the grid from another control of the window, or left for one;
    // not when the window is activated or deactivated, nor for popups and menus.
    std::function<void()> onEnter;
    std::function<void()> onExit;

    // Used by the cell editor.
    void editorKeyPress(QKeyEvent &event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool handleKey(QKeyEvent &event);
    bool handleCommandKey(int key, Qt::KeyboardModifiers modifiers);
    bool handleTypedText(QKeyEvent &event);
    void typeIntoEditor(QKeyEvent &event, QChar ch);

    void goToCell(int row, int column);
    void moveRows(int delta);
    void moveDown();
    void moveColumn(int delta, bool wrap);
    bool onUntouchedNewRow() const;
    int pageRows() const;
    void undo();
    void confirmDelete();
    void insertRow();

    bool openEditor();
    void commitEditor();
    void leaveCell();
    void hideEditor();
    void placeEditor();
    void alignTopRow();
    void editorEdited();
    void ensureEditing();

    void tableChanged(Field *field);
    void syncCurrent();
    void focusMoved(QWidget *now);
    void leaveGrid();
    bool contains(const QWidget *w) const;

    DataGridModel *m_model;
    ControlFocus m_controlFocus;
    DataGridInplaceEdit *m_editor = nullptr;
    int m_selectedColumn = 0;
    int m_editRow = -1;
    bool m_editorModified = false;
    bool m_syncing = false;
    bool m_horizontalLinesOnly = false;
    QString m_deleteQuestion = QStringLiteral("Regel verwijderen ?");
};
