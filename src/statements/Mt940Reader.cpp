/*
 * Cuts the text into tagged fields and builds one transaction from each ":61:" and the ":86:"
 * fields behind it. run() gathers a field with its continuation lines and passes it to take() once
 * a new tag, a blank line, a message end or the end of the text closes it. take() opens a pending
 * transaction, adds information to it and finishes it when another field arrives. Fields must come
 * in file order, because the previous tag, the currency and the pending transaction carry over
 * from one to the next. The first error ends the reading.
 */
#include "statements/Mt940Reader.h"

#include "statements/StatementAmount.h"

#include <QRegularExpression>

namespace {

// The reference field of ":61:" is 16 wide; some banks write the other party's name after it.
constexpr int ReferenceWidth = 16;

// A lone "-" or a "-}" ends the message text, and braces delimit the blocks around it. Such a line
// is therefore not taken as a continuation of the open field.
bool endsMessage(const QString &line)
{
    return line.trimmed() == QLatin1String("-") || line.startsWith(QLatin1String("-}"))
           || line.startsWith(QLatin1Char('{')) || line.startsWith(QLatin1Char('}'));
}

} // namespace

Mt940Reader::Mt940Reader(const QString &text)
{
    QString body = text;
    // A DOS end-of-file mark after the last line.
    while (body.endsWith(QChar(0x1A)) || body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    // The pairs go first: replacing each "\r" on its own would turn one line end into two, and the
    // blank line between them would close a field before its continuation lines.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines = body.split(QLatin1Char('\n'));
}

StatementRead Mt940Reader::read(const QString &text)
{
    return Mt940Reader(text).run();
}

StatementRead Mt940Reader::run()
{
    static const QRegularExpression tag(QStringLiteral("^:([0-9]{2}[A-Z]?):(.*)$"));
    std::optional<Field> field;
    for (int i = 0; i < m_lines.size() && m_error.isEmpty(); ++i) {
        const QString &line = m_lines[i];
        const QRegularExpressionMatch match = tag.match(line);
        // Each of these closes the open field. A blank line opens no other, so untagged text after
        // it is dropped until the next tag.
        if (match.hasMatch() || endsMessage(line) || line.trimmed().isEmpty()) {
            if (field)
                take(*field);
            field.reset();
            // Lines are counted from 1 in messages. A message end is passed on as a field with the
            // tag "-", which makes take() finish the pending transaction.
            if (match.hasMatch())
                field = Field{match.captured(1), match.captured(2), i + 1};
            else if (endsMessage(line))
                take(Field{QStringLiteral("-"), {}, i + 1});
        } else if (field) {
            field->value += QLatin1Char('\n') + line;
        }
    }
    // No later line closes the last field, and no later field finishes the last transaction, so
    // both are done here.
    if (field && m_error.isEmpty())
        take(*field);
    if (m_error.isEmpty())
        finishTransaction();
    if (m_error.isEmpty() && m_transactions.isEmpty())
        m_error = m_anyTag ? QStringLiteral("Het MT940-bestand bevat geen transacties "
                                            "(geen regel \":61:\")")
                           : QStringLiteral("Het bestand is geen bankafschrift in CAMT.053- "
                                            "of MT940-vorm");
    if (!m_error.isEmpty())
        return StatementRead::failure(m_error);
    return {m_transactions, {}};
}

void Mt940Reader::take(const Field &field)
{
    // A "-" line alone is no sign of MT940. Leaving it out lets run() tell a statement without
    // transactions from a file of another kind.
    m_anyTag = m_anyTag || field.tag != QLatin1String("-");
    // An ":86:" can also follow the closing balance and then concerns the whole statement. Looking
    // at the tag before it keeps that text out of the last transaction, while several ":86:"
    // fields in a row after a ":61:" are all kept.
    const bool information = field.tag == QLatin1String("86")
                             && (m_previousTag == QLatin1String("61")
                                 || m_previousTag == QLatin1String("86"));
    if (information && m_pending)
        m_pending->information.append(field.value);
    else
        finishTransaction();
    // The opening balance starts with a mark of one character and a date of six, so in
    // "C240101EUR1000,00" the currency is at position 7. It holds for the transactions up to the
    // next opening balance.
    if (field.tag == QLatin1String("60F") || field.tag == QLatin1String("60M"))
        m_currency = field.value.mid(7, 3);
    else if (field.tag == QLatin1String("61"))
        m_error = startTransaction(field);
    m_previousTag = field.tag;
}

// ":61:" value date, [entry date], mark, [funds code], amount, type, reference[, more].
QString Mt940Reader::startTransaction(const Field &field)
{
    static const QRegularExpression form(QStringLiteral(
        "^([0-9]{6})([0-9]{4})?(RC|RD|C|D)([A-Z]?)([0-9]+(?:[.,][0-9]*)?)[NFS].{3}(.*)$"));
    // Only the first line is parsed; "2403150315D25,00NTRFNONREF" gives value date 240315, entry
    // date 0315, mark D, amount 25,00 and reference NONREF.
    const QString first = field.value.section(QLatin1Char('\n'), 0, 0);
    const QRegularExpressionMatch match = form.match(first);
    const QDate valueDate = match.hasMatch() ? date(match.captured(1)) : QDate();
    const std::optional<StatementAmount> amount = match.hasMatch()
                                                      ? StatementAmount::parse(match.captured(5))
                                                      : std::nullopt;
    if (!valueDate.isValid() || !amount)
        return QStringLiteral("Regel %1 van het MT940-bestand is geen geldige transactie "
                              "(\":61:\")")
            .arg(field.line);
    Pending pending;
    BankTransaction &t = pending.transaction;
    t.bookingDate = bookingDate(valueDate, match.captured(2));
    const QString mark = match.captured(3);
    // A reversed credit takes the money out again.
    t.debit = mark == QLatin1String("D") || mark == QLatin1String("RC");
    t.amount = amount->value;
    t.amountText = amount->text;
    t.currency = m_currency;
    const QString reference = match.captured(6);
    // A "//" separates the bank's own reference from the customer's, so a long text containing it
    // holds no name. Otherwise the first 16 characters are the account, or NONREF for none, and
    // the rest is the name.
    if (reference.size() > ReferenceWidth && !reference.contains(QLatin1String("//"))) {
        pending.named = true;
        t.counterpartyName = reference.mid(ReferenceWidth).trimmed();
        const QString account = reference.left(ReferenceWidth).trimmed();
        if (account != QLatin1String("NONREF"))
            t.counterpartyIban = account;
    }
    m_pending = pending;
    return {};
}

// Does nothing without a pending transaction, so it can be called at any field and once more at
// the end. The information is interpreted only here, when all its ":86:" fields are in.
void Mt940Reader::finishTransaction()
{
    if (!m_pending)
        return;
    readInformation(*m_pending);
    m_transactions.append(m_pending->transaction);
    m_pending.reset();
}

void Mt940Reader::readInformation(Pending &pending)
{
    BankTransaction &t = pending.transaction;
    // Lines of the structured form break anywhere, inside words too.
    QString structured = pending.information.join(QString());
    structured.remove(QLatin1Char('\n'));
    if (readStructured(structured, t))
        return;
    // Line ends are kept this time, as readFree() may need one to find where the name stops. If
    // ":61:" already gave the name, the whole text is remittance.
    const QString free = pending.information.join(QLatin1Char('\n'));
    if (pending.named)
        t.remittance = free.simplified();
    else
        readFree(free, t);
}

// Returns false with the transaction untouched when the text has none of the keys NAME, REMI, IBAN
// and CNTP, so that the caller can try the free form.
bool Mt940Reader::readStructured(const QString &text, BankTransaction &t)
{
    static const QRegularExpression key(QStringLiteral(
        "/(TRTP|IBAN|BIC|NAME|REMI|EREF|MARF|CSID|ORDP|BENM|ADDR|CNTP|ID|PREF|RTRN|SVCL|ULTC|"
        "ULTD|ULTB|PURP|ISDT|FX|EXCH|CHGS|NRTX)(?=/)"));
    QList<QRegularExpressionMatch> keys;
    for (QRegularExpressionMatchIterator it = key.globalMatch(text); it.hasNext();)
        keys.append(it.next());
    QHash<QString, QString> values;
    for (int i = 0; i < keys.size(); ++i) {
        // The match ends before the slash that follows the key, hence the + 1. In
        // "/NAME/BAKKER/REMI/USTD//GIFT" the first value runs from 6 to 12, "BAKKER", and the
        // second is "USTD//GIFT", from which the loop further down leaves "GIFT".
        const qsizetype from = keys[i].capturedEnd() + 1;
        const qsizetype to = i + 1 < keys.size() ? keys[i + 1].capturedStart() : text.size();
        QString value = text.mid(from, to - from).trimmed();
        while (value.endsWith(QLatin1Char('/')))
            value.chop(1);
        values.insert(keys[i].captured(1), value.trimmed());
    }
    const bool structured = values.contains(QStringLiteral("NAME"))
                            || values.contains(QStringLiteral("REMI"))
                            || values.contains(QStringLiteral("IBAN"))
                            || values.contains(QStringLiteral("CNTP"));
    if (!structured)
        return false;
    // The other party: account/BIC/name/place.
    const QStringList party = values.value(QStringLiteral("CNTP")).split(QLatin1Char('/'));
    // NAME and IBAN take precedence over the parts of CNTP; value() gives an empty text for a part
    // that is not there.
    t.counterpartyName = values.value(QStringLiteral("NAME"), party.value(2)).simplified();
    t.counterpartyIban = values.value(QStringLiteral("IBAN"), party.value(0)).simplified();
    QString remittance = values.value(QStringLiteral("REMI"));
    for (const QLatin1String form : {QLatin1String("USTD//"), QLatin1String("STRD/CUR/")}) {
        if (remittance.startsWith(form))
            remittance.remove(0, form.size());
    }
    t.remittance = remittance.simplified();
    return true;
}

// The older free form: the other party's account first, then its name up to a wide gap
// or the line's end, then the description.
void Mt940Reader::readFree(const QString &text, BankTransaction &t)
{
    // "GIRO 1234567 BAKKER  GIFT MAART" gives account "GIRO 1234567", name "BAKKER" and remittance
    // "GIFT MAART": a single space belongs to the name, two or more end it.
    static const QRegularExpression accountAndName(
        QStringLiteral("^\\s*(GIRO\\s+[0-9]+|P[0-9]+|[0-9]{1,3}(?:\\.[0-9]{2,3}){2,4}|[0-9]{7,10}|"
                       "[A-Z]{2}[0-9]{2}[A-Z0-9]{10,30})[ ]+([^\\n]*?)(?:[ ]{2,}|\\n|$)"));
    const QRegularExpressionMatch match = accountAndName.match(text);
    if (!match.hasMatch()) {
        t.remittance = text.simplified();
        return;
    }
    t.counterpartyIban = match.captured(1).simplified();
    t.counterpartyName = match.captured(2).simplified();
    t.remittance = text.mid(match.capturedEnd()).simplified();
}

QDate Mt940Reader::date(const QString &yymmdd)
{
    // Two-digit years below 80 fall in this century: 79 gives 2079 and 80 gives 1980. An
    // impossible month or day gives an invalid QDate, which startTransaction() rejects.
    const int yy = yymmdd.left(2).toInt();
    return QDate(yy < 80 ? 2000 + yy : 1900 + yy, yymmdd.mid(2, 2).toInt(),
                 yymmdd.mid(4, 2).toInt());
}

// The entry date has no year: the one that puts it nearest the value date.
QDate Mt940Reader::bookingDate(const QDate &valueDate, const QString &mmdd)
{
    if (mmdd.isEmpty())
        return valueDate;
    // With value date 2024-01-02 and entry date 1229, 2023-12-29 is 4 days away and 2024-12-29
    // almost a year, so 2023 is chosen. A year in which the day does not exist, as with 0229, is
    // skipped; if no year fits, the value date is used.
    QDate best;
    for (int year : {valueDate.year() - 1, valueDate.year(), valueDate.year() + 1}) {
        const QDate candidate(year, mmdd.left(2).toInt(), mmdd.mid(2, 2).toInt());
        if (candidate.isValid()
            && (!best.isValid() || qAbs(candidate.daysTo(valueDate)) < qAbs(best.daysTo(valueDate))))
            best = candidate;
    }
    return best.isValid() ? best : valueDate;
}
