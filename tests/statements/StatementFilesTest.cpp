/*
 * Reads bank statement files from two data folders and compares every transaction with an
 * expected-values file that lies beside the statement. The file list is built when the suite is
 * instantiated, so each statement becomes a test case of its own. An .xml statement is compared
 * field by field with a JSON file, and another statement is turned into tab-separated lines that
 * must equal a .tsv file. In both branches the path of the expected file comes from replacing the
 * extension in the statement's path, so the two must stay together under the same base name.
 */
#include "QtPrinters.h"
#include "statements/StatementFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that can't be opened gives an empty array instead of an error. For CAMT this leads to
    // an empty entry list, which expectCamtValues refuses.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every statement file of the folders written by others.
std::vector<std::string> statementFiles()
{
    std::vector<std::string> files;
    for (const char *folder : {"camt053", "mt940"}) {
        const QDir dir(QStringLiteral(STATEMENTS_DATA "/") + QLatin1String(folder));
        // Sorting by name keeps the order of the cases the same from run to run.
        for (const QString &name : dir.entryList({"*.xml", "*.sta"}, QDir::Files, QDir::Name))
            files.push_back(dir.filePath(name).toStdString());
    }
    return files;
}

QString listing(const BankTransaction &t)
{
    // The order of these columns must match the .expected.tsv files. An empty field keeps its tab,
    // so later columns don't shift.
    return QStringList{t.bookingDate.toString(Qt::ISODate),
                       t.amountText,
                       t.debit ? "DBIT" : "CRDT",
                       t.counterpartyName,
                       t.counterpartyIban,
                       t.remittance}
        .join('\t');
}

// The other party of the parser's reading: the debtor of a credit, the creditor of a debit.
QJsonObject otherParty(const QJsonObject &detail, bool debit)
{
    for (const QJsonValue party : detail["getRelatedParties"].toArray()) {
        const QJsonObject type = party["getRelatedPartyType"].toObject();
        // The backslash in the suffix makes the whole class name count: a name ending in
        // "\UltimateDebtor" does not match "\Debtor".
        if (type["__CLASS__"].toString().endsWith(debit ? "\\Creditor" : "\\Debtor"))
            return party.toObject();
    }
    // Looking up fields in an empty object gives empty strings, so an entry without such a party
    // expects an empty name and IBAN.
    return {};
}

// The values the other parser's tests expect, entry by entry.
void expectCamtValues(const QString &file, const QList<BankTransaction> &read)
{
    const QString expectedFile = QString(file).replace(".xml", ".expected.json");
    const QJsonArray entries = QJsonDocument::fromJson(contents(expectedFile))["getEntries"]
                                   .toArray();
    // Without this check, an unreadable expected file and a read that found no transactions would
    // agree with each other and pass.
    ASSERT_FALSE(entries.isEmpty()) << expectedFile.toStdString();
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(read.size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries[i].toObject();
        const BankTransaction &t = read[i];
        const QJsonObject amount = entry["getAmount"].toObject();
        // The JSON amount counts hundredths and units() counts ten-thousandths: "2500" becomes
        // 250000, which is 25.00.
        EXPECT_EQ(t.amount.units(), amount["getAmount"].toString().toLongLong() * 100) << i;
        EXPECT_EQ(t.currency, amount["getCurrency"]["getCode"].toString());
        EXPECT_EQ(t.debit, entry["getCreditDebitIndicator"].toString() == "DBIT");
        // The JSON holds a date with more text behind it, and the first ten characters are the
        // yyyy-MM-dd part.
        EXPECT_EQ(t.bookingDate.toString(Qt::ISODate),
                  entry["getBookingDate"]["0"].toString().left(10));
        const QJsonObject detail = entry["getTransactionDetail"].toObject();
        const QJsonObject party = otherParty(detail, t.debit);
        EXPECT_EQ(t.counterpartyName, party["getRelatedPartyType"]["getName"].toString());
        EXPECT_EQ(t.counterpartyIban, party["getAccount"]["getIban"]["getIban"].toString());
        EXPECT_EQ(t.remittance, detail["getRemittanceInformation"]["getMessage"].toString());
    }
}

std::string fileCaseName(const testing::TestParamInfo<std::string> &file)
{
    QString name = QFileInfo(QString::fromStdString(file.param)).fileName();
    // Test names can't hold dots or dashes, so "a-b.xml" becomes "a_b_xml". Names must also be
    // unique, so two files may not differ in punctuation or folder alone.
    name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
    return name.toStdString();
}

class StatementFiles : public testing::TestWithParam<std::string>
{
};

} // namespace

// The CAMT files against the values their parser's tests expect; the MT940 files against
// the listing beside them.
TEST_P(StatementFiles, ReadAsTheirExpectedValuesSay)
{
    const QString file = QString::fromStdString(GetParam());
    const StatementRead read = StatementFile::read(file);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    if (file.endsWith(".xml")) {
        expectCamtValues(file, read.transactions);
        return;
    }
    QStringList lines;
    for (const BankTransaction &t : read.transactions)
        lines << listing(t);
    const QString expected = QString::fromUtf8(
        contents(QString(file).replace(".sta", ".expected.tsv")));
    // Skipping empty parts drops the empty piece after the file's last line break.
    EXPECT_EQ(lines, expected.split('\n', Qt::SkipEmptyParts));
    // The currency is not a column of the listing, so it is only required to be present.
    for (const BankTransaction &t : read.transactions)
        EXPECT_FALSE(t.currency.isEmpty()) << listing(t).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shared, StatementFiles, testing::ValuesIn(statementFiles()), fileCaseName);
