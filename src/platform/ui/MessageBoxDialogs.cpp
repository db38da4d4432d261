/*
 * Builds a message box from the asked buttons, runs it modally over the active window and
 * translates the clicked button back through a map made while adding them.
 */
#include "platform/ui/MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace {

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString textFor(MessageButton button)
{
    switch (button) {
    case MessageButton::Ok:
        return QStringLiteral("OK");
    case MessageButton::Cancel:
        return QStringLiteral("Cancel");
    case MessageButton::Yes:
        return QStringLiteral("&Yes");
    case MessageButton::No:
        return QStringLiteral("&No");
    }
    return {};
}

// The role also settles what Escape does: Qt takes the one button with a reject role for it, so
// beside Yes it presses No.
QMessageBox::ButtonRole roleFor(MessageButton button)
{
    return button == MessageButton::Ok || button == MessageButton::Yes ? QMessageBox::AcceptRole
                                                                       : QMessageBox::RejectRole;
}

} // namespace

MessageButton MessageBoxDialogs::present(MessageKind kind, const QString &caption,
                                         const QString &text, const QList<MessageButton> &buttons)
{
    QMessageBox box(iconFor(kind), caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::map<QAbstractButton *, MessageButton> answers;
    for (MessageButton b : buttons)
        answers[box.addButton(textFor(b), roleFor(b))] = b;
    box.exec();
    const auto it = answers.find(box.clickedButton());
    if (it != answers.end())
        return it->second;
    // Reached when the box ended without one of its buttons. Cancel is the answer if it was
    // offered, otherwise the first button; for an empty list value(0) gives a value-initialized
    // MessageButton.
    return buttons.contains(MessageButton::Cancel) ? MessageButton::Cancel : buttons.value(0);
}
