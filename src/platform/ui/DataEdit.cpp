#include "platform/ui/DataEdit.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDataLink.h"
#include "platform/db/Table.h"
#include "platform/Exception.h"
#include "platform/ui/Guard.h"

#include <QKeyEvent>

DataEdit::DataEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { Guard::run([this] { edited(); }); });
}

void DataEdit::setDataField(DataSource *source, const QString &fieldName)
{
    delete m_link;
    m_link = nullptr;
    m_modified = false;
    if (source) {
        m_link = new FieldDataLink(source, fieldName, this);
        connect(m_link, &FieldDataLink::changed, this,
                [this] { Guard::run([this] { fieldChanged(); }); });
        // Not guarded: a text that does not convert stops the store that asked for it.
        m_link->onUpdateData = [this] { updateField(); };
    }
    showField();
}

DataSource *DataEdit::dataSource() const
{
    return m_link ? m_link->dataSource() : nullptr;
}

Field *DataEdit::field() const
{
    return m_link ? m_link->field() : nullptr;
}

void DataEdit::updateField()
{
    Field *f = field();
    if (!m_modified || !f)
        return;
    f->setText(text());
    m_modified = false;
}

void DataEdit::fieldChanged()
{
    const DataSetState state = m_link->dataSource()->state();
    if (m_modified && (state == DataSetState::Edit || state == DataSetState::Insert))
        return; // the typed text stays until it is written into the field
    m_modified = false;
    showField();
}

void DataEdit::showField()
{
    const Field *f = field();
    setText(!f ? QString() : hasFocus() ? f->editText() : f->displayText());
}

void DataEdit::edited()
{
    if (m_modified || !m_link)
        return;
    m_modified = true;
    try {
        if (!m_link->edit())
            throw Exception(QStringLiteral("Geen gegevens om te wijzigen"));
    } catch (...) {
        m_modified = false;
        showField();
        throw;
    }
}

void DataEdit::keyPressEvent(QKeyEvent *event)
{
    Guard::run([&] { typeKey(*event); });
}

void DataEdit::typeKey(QKeyEvent &event)
{
    if (event.key() == Qt::Key_Escape && m_modified) {
        m_modified = false;
        showField();
        selectAll();
        return;
    }
    const QString text = event.text();
    if (text.isEmpty() || !onKeyPress) {
        QLineEdit::keyPressEvent(&event);
        return;
    }
    QChar ch = text.at(0);
    onKeyPress(ch);
    if (ch.isNull())
        return;
    if (ch == text.at(0)) {
        QLineEdit::keyPressEvent(&event);
        return;
    }
    QKeyEvent changed(event.type(), event.key(), event.modifiers(), QString(ch));
    QLineEdit::keyPressEvent(&changed);
}

void DataEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Guard::run([this] {
        if (!m_modified)
            showField();
    });
}

void DataEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    Guard::run([this] {
        try {
            updateField();
        } catch (...) {
            selectAll();
            setFocus(Qt::OtherFocusReason);
            throw;
        }
        showField();
    });
}
