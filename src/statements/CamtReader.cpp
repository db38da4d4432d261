/*
 * Walks the XML once, forward only, and turns its entries into BankTransactions. run() first lets
 * checkRoot() move the reader to BkToCstmrStmt, then follows the element path and hands each Ntry
 * directly under a Stmt to readEntry(). That method consumes the whole entry: take() stores the
 * raw texts of the elements that leaves() lists, and finish() checks and combines them. The first
 * message in m_error stops the walk, and the result is then that message alone, without the
 * transactions read before it.
 */
#include "statements/CamtReader.h"

#include "statements/StatementAmount.h"
#include "statements/StatementText.h"

#include <QRegularExpression>

namespace {

const QString notCamt = QStringLiteral(
    "Het bestand is geen CAMT.053-bankafschrift: het XML-document is geen "
    "\"BkToCstmrStmt\" van een camt.053-versie");

QString atLine(const QString &text, qint64 line)
{
    return text + QStringLiteral(" (regel %1)").arg(line);
}

} // namespace

CamtReader::CamtReader(const QByteArray &data)
    : m_data(data)
    , m_xml(data)
{
}

StatementRead CamtReader::read(const QByteArray &data)
{
    return CamtReader(data).run();
}

// The paths start below Ntry, so "Amt" is the entry's own amount; an amount deeper down has a
// longer path and is not found here. Two paths may share one Leaf where the schema offers a choice
// or changed between versions.
const QHash<QString, CamtReader::Leaf> &CamtReader::leaves()
{
    static const QHash<QString, Leaf> paths = [] {
        const QString details = QStringLiteral("NtryDtls/TxDtls/");
        const QString parties = details + QStringLiteral("RltdPties/");
        QHash<QString, Leaf> p{
            {QStringLiteral("Amt"), Leaf::Amount},
            {QStringLiteral("CdtDbtInd"), Leaf::CreditDebit},
            {QStringLiteral("BookgDt/Dt"), Leaf::BookingDate},
            {QStringLiteral("BookgDt/DtTm"), Leaf::BookingDate},
            {QStringLiteral("AddtlNtryInf"), Leaf::EntryInfo},
            {details + QStringLiteral("AddtlTxInf"), Leaf::TransactionInfo},
            {details + QStringLiteral("RmtInf/Ustrd"), Leaf::Unstructured},
            {details + QStringLiteral("RmtInf/Strd/CdtrRefInf/Ref"), Leaf::CreditorReference},
            {parties + QStringLiteral("Cdtr/Nm"), Leaf::CreditorName},
            // From version 08 on the party sits one level deeper.
            {parties + QStringLiteral("Cdtr/Pty/Nm"), Leaf::CreditorName},
            {parties + QStringLiteral("Dbtr/Nm"), Leaf::DebtorName},
            {parties + QStringLiteral("Dbtr/Pty/Nm"), Leaf::DebtorName},
            {parties + QStringLiteral("CdtrAcct/Id/IBAN"), Leaf::CreditorIban},
            {parties + QStringLiteral("DbtrAcct/Id/IBAN"), Leaf::DebtorIban},
        };
        return p;
    }();
    return paths;
}

StatementRead CamtReader::run()
{
    m_error = checkRoot();
    // checkRoot() has already read these two start elements, so the path begins with them. A Stmt
    // becomes the third name, which is why an Ntry counts as an entry only at a path size of 3.
    QStringList path{QStringLiteral("Document"), QStringLiteral("BkToCstmrStmt")};
    while (m_error.isEmpty() && !m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // readEntry() also reads the Ntry's end element, so its name must not be appended: the
            // path would stay one name too long and the next Ntry would be missed.
            if (path.size() == 3 && path[2] == QLatin1String("Stmt")
                && m_xml.name() == QLatin1String("Ntry"))
                readEntry();
            else
                path.append(m_xml.name().toString());
        } else if (token == QXmlStreamReader::EndElement && !path.isEmpty()) {
            path.removeLast();
        }
    }
    // Broken XML is looked at before the empty list, so a file cut off ahead of its first entry is
    // reported as broken and not as having no transactions.
    if (m_error.isEmpty() && m_xml.hasError())
        m_error = xmlError();
    if (m_error.isEmpty() && m_transactions.isEmpty())
        m_error = QStringLiteral("Het bankafschrift bevat geen transacties");
    if (!m_error.isEmpty())
        return StatementRead::failure(m_error);
    return {m_transactions, {}};
}

// The document element must be a camt.053 document: the namespace names the message and
// its version.
QString CamtReader::checkRoot()
{
    static const QRegularExpression camt053(
        QStringLiteral("^urn:iso:std:iso:20022:tech:xsd:camt\\.053\\.001\\.[0-9]{2}$"));
    // The XML declaration and comments may precede the document element; they are skipped, and the
    // first start element decides.
    while (!m_xml.atEnd()) {
        if (m_xml.readNext() == QXmlStreamReader::StartElement) {
            if (m_xml.name() != QLatin1String("Document")
                || !camt053.match(m_xml.namespaceUri().toString()).hasMatch())
                return notCamt;
            // False means that Document closed without a child or that the XML broke; the return
            // after the loop tells the two apart.
            if (!m_xml.readNextStartElement())
                break;
            if (m_xml.name() != QLatin1String("BkToCstmrStmt"))
                return notCamt;
            return {};
        }
    }
    return m_xml.hasError() ? xmlError() : notCamt;
}

// Begins on the Ntry's start element and stops after its end element. The path holds the elements
// open below Ntry, so an end element met while it is empty is the Ntry's own.
void CamtReader::readEntry()
{
    // Kept now because the reader moves on: a wrong field is reported at the line of the entry's
    // start tag.
    const qint64 line = m_xml.lineNumber();
    Entry entry;
    QStringList path;
    int details = 0;
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (path.isEmpty())
                break;
            path.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = m_xml.name().toString();
        // Counts over all NtryDtls of the entry. The second TxDtls makes it 2, and from then on
        // paths under NtryDtls/ are passed over, while those of the entry itself, such as
        // AddtlNtryInf, are still taken.
        if (path.size() == 1 && name == QLatin1String("TxDtls"))
            ++details;
        const QString key = path.isEmpty() ? name : path.join(QLatin1Char('/')) + u'/' + name;
        const auto leaf = leaves().constFind(key);
        // Only the first transaction's details: a batch entry is one transaction here.
        if (leaf != leaves().cend() && (details <= 1 || !key.startsWith(u"NtryDtls/")))
            take(*leaf, entry);
        else
            path.append(name);
    }
    // The entry is only half filled here; run() reports the XML error instead of a field that
    // seems to be missing.
    if (m_xml.hasError())
        return;
    const QString error = finish(entry);
    if (!error.isEmpty())
        m_error = atLine(error, line);
    else
        m_transactions.append(entry.transaction);
}

// Reads up to and including the element's end tag, which is why readEntry() does not put its name
// on the path. A repeated element replaces the earlier text, except for Unstructured, whose texts
// are collected.
void CamtReader::take(Leaf leaf, Entry &entry)
{
    // Has to come before readElementText(), which moves the reader off the start element that
    // carries the attributes.
    const QString currency = m_xml.attributes().value(QLatin1String("Ccy")).toString();
    const QString text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    switch (leaf) {
    case Leaf::Amount:
        entry.amount = text;
        entry.transaction.currency = currency;
        break;
    case Leaf::CreditDebit:
        entry.creditDebit = text;
        break;
    case Leaf::BookingDate:
        // A DtTm such as 2024-03-15T09:30:00 is cut to 2024-03-15, the form finish() parses; a
        // plain Dt of ten characters stays whole.
        entry.date = text.left(10);
        break;
    case Leaf::CreditorName:
        entry.creditorName = text;
        break;
    case Leaf::DebtorName:
        entry.debtorName = text;
        break;
    case Leaf::CreditorIban:
        entry.creditorIban = text;
        break;
    case Leaf::DebtorIban:
        entry.debtorIban = text;
        break;
    case Leaf::Unstructured:
        entry.unstructured.append(text);
        break;
    case Leaf::CreditorReference:
        entry.reference = text;
        break;
    case Leaf::TransactionInfo:
        entry.transactionInfo = text;
        break;
    case Leaf::EntryInfo:
        entry.entryInfo = text;
        break;
    }
}

// The entry's fields checked and put together; the message when one is missing or wrong.
QString CamtReader::finish(Entry &entry) const
{
    BankTransaction &t = entry.transaction;
    const std::optional<StatementAmount> amount = StatementAmount::parse(entry.amount);
    // XML writes its decimals after a point only.
    if (!amount || entry.amount.contains(QLatin1Char(',')))
        return QStringLiteral("Het bedrag \"%1\" van een boeking is ongeldig").arg(entry.amount);
    t.amount = amount->value;
    t.amountText = amount->text;
    // This also catches an entry without the indicator, as its text is then still empty.
    if (entry.creditDebit != QLatin1String("CRDT") && entry.creditDebit != QLatin1String("DBIT"))
        return QStringLiteral("Een boeking is geen bij- of afschrijving (CdtDbtInd \"%1\")")
            .arg(entry.creditDebit);
    t.debit = entry.creditDebit == QLatin1String("DBIT");
    t.bookingDate = QDate::fromString(entry.date, Qt::ISODate);
    if (!t.bookingDate.isValid())
        return QStringLiteral("De boekdatum \"%1\" van een boeking is ongeldig").arg(entry.date);
    t.counterpartyName = t.debit ? entry.creditorName : entry.debtorName;
    t.counterpartyIban = t.debit ? entry.creditorIban : entry.debtorIban;
    // The first text that is not empty wins, from the most direct to the most general: the free
    // remittance lines, the creditor's reference, the transaction's extra information, the
    // entry's. When all are empty the remittance stays empty, which is no error.
    for (const QString &text : {entry.unstructured.join(QLatin1Char(' ')), entry.reference,
                                entry.transactionInfo, entry.entryInfo}) {
        if (!text.isEmpty()) {
            t.remittance = text;
            break;
        }
    }
    return {};
}

QString CamtReader::xmlError() const
{
    const qint64 line = m_xml.lineNumber();
    if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return atLine(QStringLiteral("Het bestand houdt halverwege op; is het helemaal "
                                     "opgeslagen?"),
                      line);
    // The bytes are examined only after parsing has failed. The two prefixes are the byte order
    // marks of UTF-16, which XML allows, so such a file gets the general message below and not the
    // one about its encoding.
    if (!StatementText::isUtf8(m_data) && !m_data.startsWith("\xFF\xFE")
        && !m_data.startsWith("\xFE\xFF"))
        return StatementText::encodingMessage();
    return atLine(QStringLiteral("Het bestand is geen geldig XML-bestand"), line);
}
