/*
 * Writes one bad statement at a time to a temporary file, reads it with StatementFile::read and
 * compares the error text; no transactions may come back. Many of the contents damage a real CAMT
 * file, wrap a faulty entry in camtWith or extend mt940Header, so the line number in a message can
 * be traced to the text built here. A last test does the same for a file over the size limit and
 * also tries a path that does not exist.
 */
#include "CaseName.h"
#include "QtPrinters.h"
#include "statements/StatementFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Gives an empty array when the data file cannot be opened; the cases built on it then fail on
// their message.
QByteArray minimalCamt()
{
    QFile file(QStringLiteral(STATEMENTS_DATA "/camt053/camt053.v2.minimal.xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray camtWith(const QByteArray &entry)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">\n"
           "<BkToCstmrStmt><Stmt>\n"
           + entry + "\n</Stmt></BkToCstmrStmt></Document>\n";
}

const QByteArray mt940Header = ":20:940S080101\n:25:NL91ABNA0417164300\n:28C:1/1\n"
                               ":60F:C080101EUR100,00\n";

struct BadFile
{
    const char *name;
    std::function<QByteArray()> bytes;
    QString message; // the whole message, or its start when it ends in "..."
};

const BadFile badFiles[] = {
    {"NotAStatement", [] { return QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n"); },
     "Het bestand is geen bankafschrift in CAMT.053- of MT940-vorm"},
    {"EmptyFile", [] { return QByteArray(); },
     "Het bestand is geen bankafschrift in CAMT.053- of MT940-vorm"},
    {"XmlNotWellFormed", [] { return camtWith("<Ntry><Amt Ccy=\"EUR\">5.00</Amt></Ntri>"); },
     "Het bestand is geen geldig XML-bestand (regel 4)"},
    {"Truncated", [] { return minimalCamt().left(3000); },
     "Het bestand houdt halverwege op; is het helemaal opgeslagen? (regel 91)"},
    {"WrongNamespace", [] { return minimalCamt().replace("camt.053.001.02", "camt.052.001.02"); },
     "Het bestand is geen CAMT.053-bankafschrift: het XML-document is geen \"BkToCstmrStmt\" "
     "van een camt.053-versie"},
    {"NoNamespace",
     [] {
         // The text must match the data file to the letter: replace() changes nothing when it
         // finds nothing.
         return minimalCamt().replace(" xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"",
                                      "");
     },
     "Het bestand is geen CAMT.053-bankafschrift: het XML-document is geen \"BkToCstmrStmt\" "
     "van een camt.053-versie"},
    {"CamtWithoutEntries", [] { return camtWith(""); }, "Het bankafschrift bevat geen transacties"},
    {"CamtBadAmount",
     [] {
         // A decimal comma, where CAMT writes a point.
         return camtWith("<Ntry><Amt Ccy=\"EUR\">5,00</Amt><CdtDbtInd>DBIT</CdtDbtInd>"
                         "<BookgDt><Dt>2008-03-01</Dt></BookgDt></Ntry>");
     },
     "Het bedrag \"5,00\" van een boeking is ongeldig (regel 4)"},
    {"CamtBadDate",
     [] {
         // 30 February has the right form but is no date.
         return camtWith("<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd>"
                         "<BookgDt><Dt>2008-02-30</Dt></BookgDt></Ntry>");
     },
     "De boekdatum \"2008-02-30\" van een boeking is ongeldig (regel 4)"},
    {"Mt940WithoutTransactions", [] { return mt940Header + ":62F:C080131EUR100,00\n-\n"; },
     "Het MT940-bestand bevat geen transacties (geen regel \":61:\")"},
    {"Mt940BadTransactionLine",
     [] { return mt940Header + ":61:0801310131D12X34NTRFNONREF\n:86:GIFT\n"; },
     "Regel 5 van het MT940-bestand is geen geldige transactie (\":61:\")"},
    {"Mt940InUtf16",
     [] {
         const QString text = QString::fromLatin1(mt940Header + ":61:080131D12,00NTRFNONREF\n");
         // A byte-order mark and then two bytes for each UTF-16 unit, in the byte order of the
         // machine.
         return QByteArray("\xFF\xFE")
                + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
     },
     "Het bestand is niet in een tekencodering geschreven die Giften kan lezen (UTF-8 of "
     "Windows-1252)"},
    {"CamtDeclaredUtf8WrittenInLatin1",
     [] {
         // E9 opens a longer sequence in UTF-8, but a < follows, so the bytes do not fit the
         // declared encoding.
         return camtWith("<Ntry><Amt Ccy=\"EUR\">5.00</Amt><CdtDbtInd>DBIT</CdtDbtInd>"
                         "<BookgDt><Dt>2008-03-01</Dt></BookgDt><AddtlNtryInf>Caf\xE9"
                         "</AddtlNtryInf></Ntry>");
     },
     "Het bestand is niet in een tekencodering geschreven die Giften kan lezen (UTF-8 of "
     "Windows-1252)"},
};

class StatementBadFiles : public testing::TestWithParam<BadFile>
{
};

} // namespace

TEST_P(StatementBadFiles, GiveOneDutchMessageAndNoTransactions)
{
    QTemporaryDir dir;
    // No extension, so the format has to be told from the content.
    const QString path = dir.filePath("afschrift");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes());
    file.close();
    const StatementRead read = StatementFile::read(path);
    EXPECT_EQ(read.error, GetParam().message);
    EXPECT_TRUE(read.transactions.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StatementBadFiles, testing::ValuesIn(badFiles), caseName<BadFile>);

// 50 MB of a real statement's lines, refused before it is read.
TEST(StatementLargeFile, IsRefusedWithItsSize)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("groot.sta"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray block = mt940Header + ":61:080131D12,00NTRFNONREF\n:86:/NAME/Kerk/\n-\n";
    // One more repeat than fits, so a chunk is over 1 MiB and fifty of them exceed 50 MiB.
    const QByteArray chunk = block.repeated(1024 * 1024 / block.size() + 1);
    for (int i = 0; i < 50; ++i)
        file.write(chunk);
    file.close();
    const StatementRead read = StatementFile::read(file.fileName());
    EXPECT_EQ(read.error, "Het bestand is te groot voor een bankafschrift (meer dan 20 MB)");
    EXPECT_TRUE(read.transactions.isEmpty());
    EXPECT_EQ(StatementFile::read("/geen/map/afschrift.xml").error,
              "Het bestand kan niet worden geopend");
}
