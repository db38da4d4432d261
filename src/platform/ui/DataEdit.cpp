#include "platform/ui/DataEdit.h"

#include "platform/Exception.h"
#include "platform/Guard.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDataLink.h"
#include "platform/db/Table.h"
#include "platform/ui/FieldTextLimit.h"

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
        connect(source, &DataSource::dataChanged, this, [this](Field *changed) {
            Guard::run([&] {
                if (changed && changed == field())
                    valueSet();
            });
        });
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
    const Table *table = m_link->dataSource()->dataSet();
    if (m_modified && table && table->isEditing())
        return; // the typed text stays until it is written into the field
    m_modified = false;
    showField();
}

// A value written into the field replaces what was typed, as any shown value does.
void DataEdit::valueSet()
{
    m_modified = false;
    showField();
}

void DataEdit::showField()
{
    const Field *f = field();
    showFieldText(*this, f, !f ? QString() : hasFocus() ? f->editText() : f->displayText());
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

namespace {

// The window's activation or deactivation, a popup or the menu bar neither enter nor leave.
bool betweenControls(const QFocusEvent &event)
{
    switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

} // namespace

void DataEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!betweenControls(*event))
        return;
    Guard::run([this] {
        if (!m_modified)
            showField();
        if (m_autoSelect)
            selectAll();
        else
            deselect();
    });
}

void DataEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (betweenControls(*event))
        Guard::run([this] { leave(); });
}

// A text that does not convert keeps the focus here. It comes back, and the error is
// reported, once the focus change under way has ended, so that nothing the change still runs
// (the colours of leaving and entering) undoes the repair of the report.
void DataEdit::leave()
{
    try {
        updateField();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        QMetaObject::invokeMethod(
            this, [this, error] { refuseLeaving(error); }, Qt::QueuedConnection);
        return;
    }
    showField();
}

void DataEdit::refuseLeaving(const std::exception_ptr &error)
{
    Guard::run([&] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
        std::rethrow_exception(error);
    });
}
