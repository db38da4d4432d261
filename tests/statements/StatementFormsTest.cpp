/*
 * Parses small statements built in memory and compares each transaction with one line of text. Two
 * helpers wrap the varying part in a fixed CAMT or MT940 frame, so that a row of the table shows
 * what is special about its case. The rows go through the parser as bytes, without a file on disk.
 * Two more tables check how an amount text is read and normalised, and how a transaction becomes a
 * description of limited width.
 */
#include "CaseName.h"
#include "QtPrinters.h"
#include "statements/GiftDescription.h"
#include "statements/StatementAmount.h"
#include "statements/StatementFile.h"

#include <gtest/gtest.h>

namespace {

QString line(const BankTransaction &t)
{
    // Empty fields keep their separators: "2008-06-01|3.50|CRDT|||Rente|USD" has neither a name
    // nor an account. The currency comes last.
    return QStringList{t.bookingDate.toString(Qt::ISODate),
                       t.amountText,
                       t.debit ? "DBIT" : "CRDT",
                       t.counterpartyName,
                       t.counterpartyIban,
                       t.remittance,
                       t.currency}
        .join('|');
}

QStringList lines(const QByteArray &file)
{
    const StatementRead read = StatementFile::parse(file);
    // This is an EXPECT because an ASSERT can't be used in a function that returns a value. After
    // a parse error the lines read so far are still compared, and the error text is in the output.
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    QStringList all;
    for (const BankTransaction &t : read.transactions)
        all << line(t);
    return all;
}

struct Form
{
    const char *name;
    // Raw bytes rather than text, so that a case can hold characters in an encoding other than
    // UTF-8.
    QByteArray file;
    QStringList expected;
};

// One gift to a charity as each version writes it; version 08 nests the party's name.
QByteArray camt(const char *version, const QByteArray &creditor)
{
    // The booking date carries a time here, while the added second statement in the table below
    // uses a plain date; both must give just the date. The remittance is split over two elements,
    // "Gift" and "mei", which are expected back joined by a space.
    return "<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001."
           + QByteArray(version)
           + "\"><BkToCstmrStmt><GrpHdr><MsgId>1</MsgId></GrpHdr><Stmt><Ntry>"
             "<Amt Ccy=\"EUR\">25.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt><DtTm>"
             "2008-05-04T10:00:00</DtTm></BookgDt><NtryDtls><TxDtls><RltdPties><Dbtr><Nm>"
             "J. Jansen</Nm></Dbtr><Cdtr>"
           + creditor
           + "</Cdtr><CdtrAcct><Id><IBAN>NL91ABNA0417164300</IBAN></Id></CdtrAcct></RltdPties>"
             "<RmtInf><Ustrd>Gift</Ustrd><Ustrd>mei</Ustrd></RmtInf></TxDtls></NtryDtls>"
             "</Ntry></Stmt></BkToCstmrStmt></Document>";
}

// The one line that all four CAMT versions must give. The entry is a debit, so the creditor is the
// counterparty and J. Jansen does not appear.
const QString gift = "2008-05-04|25.00|DBIT|Stichting Hospice|NL91ABNA0417164300|Gift mei|EUR";

QByteArray mt940(const QByteArray &transactions)
{
    // The entries carry no currency of their own; EUR appears in the balance lines only. The
    // transactions passed in must end with a line break, because the closing balance follows
    // directly.
    return ":20:940S080101\n:25:NL20INGB0001234567\n:28C:1/1\n:60F:C080101EUR100,00\n"
           + transactions + ":62F:C080131EUR75,00\n-\n";
}

// This table must stay below gift, which its rows copy during start-up. In ":61:0805040505" the
// first six digits are one date and the last four a month and day, which decide the result:
// 2008-05-05. Without those four the first date counts. In 0812310102 the 0102 falls after the
// turn of the year and gives 2009-01-02. A name broken over two lines, "Sti" and "chting", is
// joined without a space in the structured form, but free text "GIFT MEI" and "2008" gets one. The
// bytes E9 and 80 are é and € in Windows-1252.
const Form forms[] = {
    {"Camt02", camt("02", "<Nm>Stichting Hospice</Nm>"), {gift}},
    {"Camt04", camt("04", "<Nm>Stichting Hospice</Nm>"), {gift}},
    {"Camt06", camt("06", "<Nm>Stichting Hospice</Nm>"), {gift}},
    {"Camt08", camt("08", "<Pty><Nm>Stichting Hospice</Nm></Pty>"), {gift}},
    {"CamtTwoStatementsInOneFile",
     QByteArray(camt("02", "<Nm>Stichting Hospice</Nm>"))
         .replace("</Stmt>", "</Stmt><Stmt><Ntry><Amt Ccy=\"USD\">3.5</Amt><CdtDbtInd>CRDT"
                             "</CdtDbtInd><BookgDt><Dt>2008-06-01</Dt></BookgDt>"
                             "<AddtlNtryInf>Rente</AddtlNtryInf></Ntry></Stmt>"),
     {gift, "2008-06-01|3.50|CRDT|||Rente|USD"}},
    {"Mt940StructuredSepa",
     mt940(":61:0805040505D25,00NTRFNONREF//B8E04\n"
           ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/BIC/ABNANL2A/NAME/Sti\n"
           "chting Hospice/REMI/Gift mei/EREF/NOTPROVIDED\n"),
     {"2008-05-05|25.00|DBIT|Stichting Hospice|NL91ABNA0417164300|Gift mei|EUR"}},
    {"Mt940CounterpartyField",
     mt940(":61:080504D10,5NTRFNONREF\n"
           ":86:/CNTP/NL91ABNA0417164300/ABNANL2A/Kerk De Hoeksteen/ZWOLLE//REMI/USTD//Coll\n"
           "ecte april/\n"),
     {"2008-05-04|10.50|DBIT|Kerk De Hoeksteen|NL91ABNA0417164300|Collecte april|EUR"}},
    {"Mt940FreeForm",
     mt940(":61:0805040505D7,NTRFNONREF\n"
           ":86:12.34.56.789 STICHTING VOEDSELBANK     GIFT MEI\n2008\n"
           ":61:080506C1000,00NTRFNONREF\n:86:SALARIS\n"),
     {"2008-05-05|7.00|DBIT|STICHTING VOEDSELBANK|12.34.56.789|GIFT MEI 2008|EUR",
      "2008-05-06|1000.00|CRDT|||SALARIS|EUR"}},
    {"Mt940EntryDateInTheNextYear",
     mt940(":61:0812310102D5,00NTRFNONREF\n:86:/NAME/Kerk/REMI/Oud en nieuw/\n"),
     {"2009-01-02|5.00|DBIT|Kerk||Oud en nieuw|EUR"}},
    {"Mt940WindowsCodePage",
     mt940(":61:080504D5,00NTRFNONREF\n:86:/NAME/Caf\xE9 De Zon/REMI/\x80 5 fooi/\n"),
     {QString::fromUtf8("2008-05-04|5.00|DBIT|Café De Zon||€ 5 fooi|EUR")}},
    {"Mt940CarriageReturns",
     mt940(":61:080504D5,00NTRFNONREF\r\n:86:/NAME/Kerk/\r\n").replace("\n", "\r\n"),
     {"2008-05-04|5.00|DBIT|Kerk|||EUR"}},
};

class StatementForms : public testing::TestWithParam<Form>
{
};

} // namespace

TEST_P(StatementForms, ReadAsWritten)
{
    EXPECT_EQ(lines(GetParam().file), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatementForms, testing::ValuesIn(forms), caseName<Form>);

TEST(StatementAmounts, KeepTheirDigitsWithAPointAndTwoDecimalsAtLeast)
{
    // Units are ten-thousandths, so "7,5" gives 75000. The text loses leading zeros, is filled up
    // to two decimals and keeps up to four; a fifth decimal is refused. The upper limit lies below
    // that of the 64-bit type: 100000000000000 would be 10^18 units, which still fits, yet it must
    // be refused. A sign, a second separator and an empty text give no amount.
    const std::pair<const char *, std::optional<std::pair<qint64, QString>>> cases[] = {
        {"7,5", {{75000, "7.50"}}},
        {"203,", {{2030000, "203.00"}}},
        {"000000000300.00", {{3000000, "300.00"}}},
        {"8.8512", {{88512, "8.8512"}}},
        {"0", {{0, "0.00"}}},
        {"99999999999999.99", {{999999999999999900, "99999999999999.99"}}},
        {"100000000000000", std::nullopt},
        {"1.23456", std::nullopt},
        {"-5.00", std::nullopt},
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        const std::optional<StatementAmount> amount = StatementAmount::parse(text);
        // This stops the test on a mismatch, so that expected is known to hold a value where it is
        // dereferenced below.
        ASSERT_EQ(amount.has_value(), expected.has_value()) << text;
        if (amount) {
            EXPECT_EQ(amount->value.units(), expected->first) << text;
            EXPECT_EQ(amount->text, expected->second) << text;
        }
    }
}

TEST(GiftDescriptions, NameDateAndTheStartOfTheRemittanceCutAtAWord)
{
    BankTransaction t;
    t.bookingDate = QDate(2008, 5, 4);
    // The limit is 70 characters. In the fifth row the name takes 34, and the date with a space on
    // either side brings that to 46. "Maandelijkse gift voor" makes 68, and " de" would make 71,
    // so the cut comes before it. In the row after it the single word of 80 characters doesn't fit
    // and goes entirely, with its space. A name of 75 characters has no word to cut at, so it is
    // cut at 70 and leaves no room for the date.
    const std::tuple<QString, QString, QString> cases[] = {
        {"Stichting Hospice", "Gift mei", "Stichting Hospice 04-05-2008 Gift mei"},
        {"", "Collecte", "04-05-2008 Collecte"},
        {"Kerk", "", "Kerk 04-05-2008"},
        // 70 characters exactly stay whole.
        {"Kerk", QString(54, 'x'), "Kerk 04-05-2008 " + QString(54, 'x')},
        {"Stichting Vrienden van het Hospice", "Maandelijkse gift voor de zorg in mei 2008",
         "Stichting Vrienden van het Hospice 04-05-2008 Maandelijkse gift voor"},
        {"Kerk", QString(80, 'y'), "Kerk 04-05-2008"},
        {QString(75, 'z'), "", QString(70, 'z')},
    };
    for (const auto &[name, remittance, expected] : cases) {
        t.counterpartyName = name;
        t.remittance = remittance;
        const QString description = GiftDescription::of(t);
        EXPECT_EQ(description, expected);
        EXPECT_LE(description.size(), GiftDescription::Width);
    }
}
