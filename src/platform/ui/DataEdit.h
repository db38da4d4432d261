#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <exception>
#include <functional>

class DataSource;
class Field;
class FieldDataLink;

// A line edit bound to one field of a data source's current record. It shows the field's
// text (the edit text while focused, the display text otherwise); its first change puts the
// row into edit (or appends when there is none); leaving it, or storing the row, converts
// its text into the field, where a text that does not convert raises EConvertError (leaving
// is then refused: the focus comes back). A value written into the field replaces the typed
// text. Typing stops at a text field's width. Escape brings back the field's text. Only a
// focus move between controls enters or leaves it: not the window's activation or
// deactivation, a popup or the menu bar.
class DataEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DataEdit(QWidget *parent = nullptr);

    void setDataField(DataSource *source, const QString &fieldName);
    DataSource *dataSource() const;
    // nullptr while the table is closed or unbound.
    Field *field() const;
    bool isModified() const { return m_modified; }
    // On (the default): receiving the focus selects the whole text.
    void setAutoSelect(bool on) { m_autoSelect = on; }

    // Writes a changed text into the field; throws EConvertError when it does not convert.
    void updateField();

    // Called for every character typed; the null character swallows it.
    std::function<void(QChar &key)> onKeyPress;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void fieldChanged();
    void valueSet();
    void showField();
    void leave();
    void refuseLeaving(const std::exception_ptr &error);
    void edited();
    void typeKey(QKeyEvent &event);

    FieldDataLink *m_link = nullptr;
    bool m_modified = false;
    bool m_autoSelect = true;
};
