/*
 * Turns a line of text into calls on the data module and gathers the answer in m_reply. run
 * empties m_reply and hands the words to dispatch; boxes shown on the way arrive through present,
 * and an escaping Exception adds the last line. A reply therefore keeps the order in which things
 * happened. The object installs itself as the dialogs service for as long as it lives.
 */
#include "Workstation.h"

#include "StatePrinter.h"
#include "data/HostCallContext.h"
#include "platform/Exception.h"
#include "platform/db/Table.h"
#include "support/RegionalFormats.h"

Workstation::Workstation()
{
    ApplyRegionalFormats();
    Dialogs::install(this);
}

Workstation::~Workstation()
{
    // The module is a member and is destroyed after this body, when no dialogs service is
    // installed any more.
    Dialogs::install(nullptr);
}

QStringList Workstation::run(const QString &command)
{
    m_reply.clear();
    try {
        dispatch(command.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    } catch (const Exception &error) {
        m_reply.append(QStringLiteral("Fout: ") + error.message());
    }
    return m_reply;
}

MessageButton Workstation::present(MessageKind, const QString &caption, const QString &text,
                                   const QList<MessageButton> &buttons)
{
    m_reply.append(QStringLiteral("[%1] %2").arg(caption, text));
    // An empty button list is answered with Ok.
    return buttons.value(0, MessageButton::Ok);
}

void Workstation::dispatch(const QStringList &words)
{
    // value() gives an empty string for a missing word, so a short command does not fail here; a
    // missing number becomes 0.
    const QString verb = words.value(0);
    Table &gifts = *m_module.Tbl_Pga_Giften;
    if (verb == QLatin1String("open"))
        open(words.value(1).toInt(), words.value(2).toInt());
    else if (verb == QLatin1String("type"))
        type(words.value(1).toInt(), words.value(2), words.mid(3).join(QLatin1Char(' ')));
    else if (verb == QLatin1String("append"))
        append(words.value(1), words.value(2));
    else if (verb == QLatin1String("post"))
        m_module.PostPendingGiftEdits();
    else if (verb == QLatin1String("recalc"))
        m_module.RecalculateGiftTotals();
    else if (verb == QLatin1String("cancel"))
        gifts.cancel();
    else if (verb == QLatin1String("refresh"))
        gifts.refresh();
    else if (verb == QLatin1String("show"))
        m_reply.append(currentLine());
    else if (verb == QLatin1String("close")) {
        // The totals go first, while the tables are still open. If writing them throws, the tables
        // are not closed and run reports the error.
        m_module.WriteBackGiftTotals();
        m_module.CloseGiftTables();
    } else
        m_reply.append(QStringLiteral("unknown command: ") + words.join(QLatin1Char(' ')));
}

void Workstation::open(int taxpayer, int role)
{
    const qint32 rect[4] = {0, 0, 800, 600};
    // OpenGiftTables takes no arguments, so the call is recorded before it. Note that record takes
    // the role before the taxpayer.
    HostCallContext::record(role, taxpayer, 0, rect);
    m_module.OpenGiftTables();
}

void Workstation::type(int row, const QString &field, const QString &text)
{
    Table &gifts = *m_module.Tbl_Pga_Giften;
    gifts.moveTo(row);
    gifts.edit();
    gifts.fieldByName(field).setText(text);
}

void Workstation::append(const QString &cat, const QString &amount)
{
    Table &gifts = *m_module.Tbl_Pga_Giften;
    gifts.append();
    gifts.fieldByName(QStringLiteral("CAT")).setString(cat);
    gifts.fieldByName(QStringLiteral("OMSCHRIJVING")).setString(QStringLiteral("Getypt"));
    // The amount is entered as typed text, so "1532,5" with a decimal comma counts as 1532.5.
    gifts.fieldByName(QStringLiteral("BEDRAG")).setText(amount);
}

QString Workstation::currentLine()
{
    Table &gifts = *m_module.Tbl_Pga_Giften;
    const Money amount = gifts.fieldByName(QStringLiteral("BEDRAG")).asMoney();
    return QStringList{stateName(gifts.state()),
                       gifts.fieldByName(QStringLiteral("CAT")).asString(),
                       QString::number(amount.toDouble())}
        .join(QLatin1Char('|'));
}
