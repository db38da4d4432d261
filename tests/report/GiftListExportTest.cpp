/*
 * Exports a gift list as CSV and as PDF and checks the files by reading them back. The
 * parameterised export cases store a taxpayer and gifts in a temporary database, open the tables
 * for a role and read a GiftList from them; the later tests build the list in memory with
 * listOfLines and need no database. CSV goes back through readCsv, after its three-byte mark is
 * cut off, and PDF through PopplerTools. Tests that look into a PDF with those tools are skipped
 * where they are missing, while the progress test runs without them.
 */
#include "CsvReader.h"
#include "PopplerTools.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "data/DataModule.h"
#include "data/HostCallContext.h"
#include "report/GiftListCsv.h"
#include "report/GiftListDocument.h"
#include "report/GiftListReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Line
{
    QString cat;
    // In euros; null for a gift whose amount is not filled in, which still gets a row but adds
    // nothing to the sums.
    QVariant amount;
    QString description;
    QString csvAmount; // as the CSV must hold it
};

struct ExportCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores.
    std::string name;
    QString fiscaalPartner;
    QVariant share; // null: no share row
    // In the cases below 1 goes with the taxpayer's own gifts and 2 with the partner's.
    int role;
    QString aangever; // whose gifts, as the heading names them
    double threshold;
    QList<Line> lines;
    QStringList pdfLines; // lines the PDF's text holds, white space as single spaces
    int pages;
};

// Lines of 10,00 each in category 1, numbered from 1, so a case can name the first and the last
// and predict the sum: 70 lines give 700,00, of which 600,00 lies above a threshold of 100,00.
QList<Line> manyLines(int count)
{
    QList<Line> lines;
    for (int i = 1; i <= count; ++i)
        lines.append({"1", 10.0, QStringLiteral("Gift nummer %1").arg(i), "10,00"});
    return lines;
}

// Fixed, so that the printed date is the same on each run: 14-03-2009.
const QDate printed(2009, 3, 14);

class GiftListExportTest : public ::testing::TestWithParam<ExportCase>
{
protected:
    // Stores the case's taxpayer and opens the tables for a call of the case's role.
    GiftList read()
    {
        const ExportCase &c = GetParam();
        id = db.addTaxpayer("Jansen", "Pietersen", c.fiscaalPartner);
        db.addTotals(id, c.threshold);
        if (!c.share.isNull())
            db.exec("INSERT INTO Pga_GiftenAlg (ID, AANDEELPARTNER, AANGEVER) VALUES (?, ?, '1')",
                    {id, c.share});
        for (const Line &line : c.lines)
            db.addGift(id, line.cat, line.amount, line.description);
        const qint32 rect[4] = {};
        // The call is recorded before the tables open, with the same role that the reader gets
        // below; the rectangle is all zeros, as these tests do not use it.
        HostCallContext::record(c.role, id, 0, rect);
        module.OpenGiftTables();
        return GiftListReader::read(module, c.role, printed);
    }

    // Runs before the members are destroyed, so the tables close while the database still exists.
    // It also runs after a skipped test, where read() never opened them.
    ~GiftListExportTest() override { module.CloseGiftTables(); }

    ScriptedDialogs dialogs;
    TempDatabase db;
    TDataModule1 module;
    QTemporaryDir out;
    int id = 0;
};

} // namespace

TEST_P(GiftListExportTest, CsvHoldsTheHeadingFactsAHeaderAndOneRowPerLineFieldByField)
{
    const ExportCase &c = GetParam();
    const QString path = out.filePath("giften.csv");
    ASSERT_EQ(GiftListCsv::save(read(), path), "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    const QList<QStringList> rows = readCsv(bytes.mid(3));
    // Four rows of facts and the header row come before the gifts, without a blank row between, so
    // gift i is in row i + 5.
    ASSERT_EQ(rows.size(), c.lines.size() + 5);
    EXPECT_EQ(rows.mid(0, 5), QList<QStringList>({{"Naam", "Jansen"},
                                                  {"ID", QString::number(id)},
                                                  {"Belastingjaar", "2008"},
                                                  {"Aangever", c.aangever},
                                                  {"Categorie", "Omschrijving", "Bedrag"}}));
    for (qsizetype i = 0; i < c.lines.size(); ++i) {
        const Line &line = c.lines[i];
        // Amounts carry no euro sign and no thousands separator here: 1234.5 is 1234,50, where the
        // PDF shows € 1.234,50.
        EXPECT_EQ(rows[i + 5], QStringList({line.cat, line.description, line.csvAmount}))
            << "row " << i + 5;
    }
    // readCsv also accepts a last row without a line end, so the closing CR LF needs its own
    // check.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST_P(GiftListExportTest, PdfIsA4AndHoldsTheLinesAndSumsWithHeadingsOnEveryPage)
{
    if (!PopplerTools::available())
        GTEST_SKIP() << "poppler-utils is not installed: the PDF's text is not checked";
    const ExportCase &c = GetParam();
    const QString path = out.filePath("giften.pdf");
    ASSERT_EQ(GiftListDocument(read()).savePdf(path), "");
    const int pages = PopplerTools::info(path, "Pages").toInt();
    EXPECT_EQ(pages, c.pages);
    EXPECT_TRUE(PopplerTools::info(path, "Page size").endsWith("(A4)"))
        << PopplerTools::info(path, "Page size").toStdString();
    EXPECT_EQ(PopplerTools::info(path, "Title"), "Giften 2008 - Jansen");

    const QString text = PopplerTools::text(path);
    const QStringList lines = text.split('\n');
    // Compared as whole lines, so the category, description and amount of a row must stand on one
    // line and nothing may follow them.
    for (const QString &expected : c.pdfLines)
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\nin\n"
                                              << text.toStdString();
    for (const Line &line : c.lines)
        EXPECT_TRUE(text.contains(line.description)) << line.description.toStdString();
    const QString head = QStringLiteral(
                             "Naam: Jansen · ID: %1 · Belastingjaar: 2008 · Aangever: %2")
                             .arg(id)
                             .arg(c.aangever);
    for (int page = 1; page <= pages; ++page) {
        const QStringList onPage = PopplerTools::text(path, page, page).split('\n');
        EXPECT_EQ(onPage.value(0), head) << "page " << page;
        EXPECT_EQ(onPage.value(onPage.size() - 1),
                  QStringLiteral("pagina %1 van %2").arg(page).arg(pages));
        // Just the pages with gift rows need column titles; the sums may run on to a page of their
        // own. The opening bracket in the search keeps "Periodieke giften" among the sums from
        // being taken for a gift.
        const bool holdsLines = std::any_of(onPage.begin(), onPage.end(), [](const QString &l) {
            return l.startsWith("Normaal (") || l.startsWith("Periodiek (");
        });
        if (holdsLines) {
            EXPECT_TRUE(onPage.contains("Categorie Omschrijving Bedrag"))
                << "no column titles on page " << page;
        }
    }
}

// The sums follow from the lines. BothCategories: 1.234,50 - 34,50 gives 1.200,00 of normal gifts,
// which stays under the threshold of 2.000,00, so nothing is above it, while the periodic 400,00
// counts in full. PartnerShare: 25 % of 333,33 is 83,3325, so the partner gets 83,33 and the
// taxpayer the remaining 250,00. TheLargestAmountsStayOnOneLine: the two amounts cancel out to
// 0,00, and both must still fit beside their descriptions. The page counts depend on how many rows
// fit on a page: 70 need two pages and 110 need three.
INSTANTIATE_TEST_SUITE_P(
    Taxpayers, GiftListExportTest,
    ::testing::Values(
        ExportCase{"NoLines",
                   "N",
                   QVariant(),
                   1,
                   "belastingplichtige",
                   1000.0,
                   {},
                   {"Giften 2008 - Jansen", "Giften van de belastingplichtige",
                    "Afgedrukt op 14-03-2009", "Er zijn geen giften ingevoerd.",
                    "Normale giften € 0,00", "Giften ( periodiek ) € 0,00", "Totaal giften € 0,00",
                    "Drempel € 1.000,00", "Boven de drempel € 0,00",
                    "Periodieke giften (volledig aftrekbaar) € 0,00"},
                   1},
        ExportCase{"OneCategory",
                   "N",
                   QVariant(),
                   1,
                   "belastingplichtige",
                   100.0,
                   {{"1", 100.0, "Kerk", "100,00"},
                    {"1", 250.5, "Rode Kruis", "250,50"},
                    {"1", QVariant(), "Nog geen bedrag", ""}},
                   {"Normaal (1) Kerk € 100,00", "Normaal (1) Rode Kruis € 250,50",
                    "Normaal (1) Nog geen bedrag", "Normale giften € 350,50",
                    "Giften ( periodiek ) € 0,00", "Totaal giften € 350,50", "Drempel € 100,00",
                    "Boven de drempel € 250,50"},
                   1},
        ExportCase{"BothCategories",
                   "N",
                   QVariant(),
                   1,
                   "belastingplichtige",
                   2000.0,
                   {{"1", 1234.5, "Stichting \"Hulp; nu\"", "1234,50"},
                    {"2", 400.0, "Periodieke gift café", "400,00"},
                    {"1", -34.5, "Correctie", "-34,50"}},
                   {"Normaal (1) Stichting \"Hulp; nu\" € 1.234,50",
                    "Periodiek (2) Periodieke gift café € 400,00", "Normaal (1) Correctie € -34,50",
                    "Normale giften € 1.200,00", "Giften ( periodiek ) € 400,00",
                    "Totaal giften € 1.600,00", "Drempel € 2.000,00", "Boven de drempel € 0,00",
                    "Periodieke giften (volledig aftrekbaar) € 400,00"},
                   1},
        ExportCase{"TheLargestAmountsStayOnOneLine",
                   "N",
                   QVariant(),
                   1,
                   "belastingplichtige",
                   100.0,
                   {{"1", -100000000.0, "Terugboeking", "-100000000,00"},
                    {"2", 100000000.0, "Lijfrente", "100000000,00"}},
                   {"Normaal (1) Terugboeking € -100.000.000,00",
                    "Periodiek (2) Lijfrente € 100.000.000,00", "Normale giften € -100.000.000,00",
                    "Totaal giften € 0,00", "Boven de drempel € 0,00"},
                   1},
        ExportCase{"MoreLinesThanAPageHolds",
                   "N",
                   QVariant(),
                   1,
                   "belastingplichtige",
                   100.0,
                   manyLines(70),
                   {"Normaal (1) Gift nummer 1 € 10,00", "Normaal (1) Gift nummer 70 € 10,00",
                    "Totaal giften € 700,00", "Boven de drempel € 600,00"},
                   2},
        ExportCase{"PartnerShare",
                   "J",
                   25.0,
                   2,
                   "partner (Pietersen)",
                   100.0,
                   {{"1", 300.0, "Kerk", "300,00"}, {"2", 33.33, "Lijfrente gift", "33,33"}},
                   {"Giften van de partner: Pietersen", "Totaal giften € 333,33",
                    "Aandeel partner 25,00 %", "Deel belastingplichtige € 250,00",
                    "Deel partner € 83,33"},
                   1},
        ExportCase{"ThreePagesForThePartner",
                   "J",
                   50.0,
                   2,
                   "partner (Pietersen)",
                   100.0,
                   manyLines(110),
                   {"Normaal (1) Gift nummer 110 € 10,00", "Totaal giften € 1.100,00",
                    "Boven de drempel € 1.000,00", "Deel partner € 550,00"},
                   3}),
    [](const auto &param) { return param.param.name; });

namespace {

// Stops at the first pixel with exactly this color. A QRgb keeps its alpha in the top eight bits;
// the mask drops them, so only red, green and blue are compared.
bool holdsColor(const QImage &image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

} // namespace

// The rendered first page: an A4 portrait sheet, the column titles on their shade.
TEST_P(GiftListExportTest, FirstPageRendersAsAnA4SheetWithShadedColumnTitles)
{
    if (!PopplerTools::available())
        GTEST_SKIP() << "poppler-utils is not installed: the PDF is not rendered";
    const QString path = out.filePath("giften.pdf");
    ASSERT_EQ(GiftListDocument(read()).savePdf(path), "");
    const QImage page = PopplerTools::render(path, 1, 72, out.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // At 72 pixels an inch a pixel is one point, and A4, 210 by 297 mm, is 595.3 by 841.9 points.
    EXPECT_EQ(page.size(), QSize(595, 842));
    // A list without gifts prints a sentence instead of the table, so the shade must then be
    // absent.
    EXPECT_EQ(holdsColor(page, qRgb(0xD9, 0xE8, 0xF0)), !GetParam().lines.isEmpty());
}

namespace {

// Builds a list without the database: count gifts of 1,00 in category 1, with the number put in
// place of %1. A description without %1 stays as it is, which the CSV text cases rely on; count 0
// gives a list whose lines the caller adds. The fields not set here keep their defaults.
GiftList listOfLines(int count, const QString &description)
{
    GiftList list;
    list.taxpayerName = QStringLiteral("Jansen");
    list.printed = printed;
    for (int i = 1; i <= count; ++i)
        list.lines.append({"1", description.arg(i), Money::fromWhole(1)});
    return list;
}

} // namespace

// Each page of both passes (the page count, then the painting) reports how far the lines have
// come; stopping in either leaves the older file as it was.
TEST(GiftListPdfProgress, ReportsEveryPageAndStoppingKeepsTheOlderFile)
{
    QTemporaryDir out;
    const QString path = out.filePath("giften.pdf");
    const GiftList list = listOfLines(500, QStringLiteral("Gift nummer %1"));
    QList<qsizetype> done;
    ASSERT_EQ(GiftListDocument(list).savePdf(path,
                                             [&](qsizetype lines, qsizetype total) {
                                                 // 500 lines are passed twice, once to count and once
                                                 // to paint, so the total is 1000 and 500 marks the
                                                 // end of the first pass.
                                                 EXPECT_EQ(total, 1000);
                                                 done.append(lines);
                                                 return true;
                                             }),
              "");
    // Enough calls for the stops below to fall in different passes when both report about equally
    // often: the third call while counting, the third from the end while painting.
    ASSERT_GT(done.size(), 6);
    EXPECT_EQ(done.first(), 0);
    EXPECT_TRUE(done.contains(500));
    EXPECT_EQ(done.last(), 1000);
    // Progress may stand still between two calls but never goes back.
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    ASSERT_GT(QFileInfo(path).size(), 1000);

    for (const qsizetype stopAt : {qsizetype(3), done.size() - 2}) {
        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("een eerdere afdruk");
        older.close();
        qsizetype calls = 0;
        // Returns true until call stopAt and then false: with 3 that is true, true, false.
        EXPECT_EQ(GiftListDocument(list).savePdf(path, [&](qsizetype,
                                                           qsizetype) { return ++calls < stopAt; }),
                  "");
        // After the refusal the callback must not be called again.
        EXPECT_EQ(calls, stopAt);
        ASSERT_TRUE(older.open(QIODevice::ReadOnly));
        EXPECT_EQ(older.readAll(), "een eerdere afdruk") << "stopped at call " << stopAt;
        // Hidden files are listed too, so a half-written temporary file left in the folder would
        // show.
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"giften.pdf"});
    }
}

// A description longer than a page holds goes on over the next pages, every character once.
TEST(GiftListPdfLayout, ARowTallerThanAPageIsSplitBetweenItsTextLines)
{
    if (!PopplerTools::available())
        GTEST_SKIP() << "poppler-utils is not installed: the PDF's text is not checked";
    QTemporaryDir out;
    const QString path = out.filePath("giften.pdf");
    GiftList list = listOfLines(3, QStringLiteral("Gift nummer %1"));
    // The middle row gets 6000 characters without a space, so the text has to be broken inside a
    // word and over more than one page; the row after it shows that the layout goes on normally.
    list.lines[1].description = QString(6000, 'x');
    ASSERT_EQ(GiftListDocument(list).savePdf(path), "");
    EXPECT_GE(PopplerTools::info(path, "Pages").toInt(), 3);
    const QString text = PopplerTools::text(path);
    // No other text in this PDF has an x, so the count shows that none was lost or printed twice
    // at a page break.
    EXPECT_EQ(text.count('x'), 6000);
    EXPECT_TRUE(text.contains("Normaal (1) Gift nummer 3 € 1,00")) << text.toStdString();
    EXPECT_TRUE(text.contains("Totaal giften € 3,00"));
}

namespace {

struct DeductionCase
{
    std::string name;
    double threshold;
    QList<std::pair<QString, double>> lines; // category and amount
    QStringList below;                       // the lines that follow "Totaal giften"
};

class GiftListPdfDeduction : public ::testing::TestWithParam<DeductionCase>
{
};

} // namespace

// Below the sums: the threshold, the part of the normal gifts above it, the periodic gifts in
// full, whatever side of the threshold the normal gifts fall.
TEST_P(GiftListPdfDeduction, ThresholdPartAboveItAndPeriodicGiftsFollowTheSums)
{
    if (!PopplerTools::available())
        GTEST_SKIP() << "poppler-utils is not installed: the PDF's text is not checked";
    QTemporaryDir out;
    const QString path = out.filePath("giften.pdf");
    GiftList list = listOfLines(0, {});
    list.threshold = Money::fromDouble(GetParam().threshold);
    for (const auto &[category, amount] : GetParam().lines)
        list.lines.append({category, QStringLiteral("Gift"), Money::fromDouble(amount)});
    ASSERT_EQ(GiftListDocument(list).savePdf(path), "");
    const QStringList text = PopplerTools::text(path).split('\n');
    // The search gives the position of the sum line, or the size of the list when there is none,
    // which the assertion below catches before mid() is used. The three lines are taken right
    // behind it, so their order counts as well.
    const qsizetype total = std::find_if(text.begin(), text.end(),
                                         [](const QString &line) {
                                             return line.startsWith("Totaal giften ");
                                         })
                            - text.begin();
    ASSERT_LT(total, text.size()) << text.join('\n').toStdString();
    EXPECT_EQ(text.mid(total + 1, 3), GetParam().below) << text.join('\n').toStdString();
}

// The threshold is set against the normal gifts together, category 1, not against each gift or the
// total. Above: 1.000,00 + 1.500,00 - 1.234,50 leaves 1.265,50, and the periodic 120,00 stays out
// of it. AtTheThreshold: 40,00 + 60,00 equals 100,00, which is not above it.
// ACorrectionBringsThemBelow: 300,00 - 250,00 leaves 50,00, and the part above stops at zero
// instead of going negative.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, GiftListPdfDeduction,
    ::testing::Values(DeductionCase{"Below",
                                    100.0,
                                    {{"1", 60.0}},
                                    {"Drempel € 100,00", "Boven de drempel € 0,00",
                                     "Periodieke giften (volledig aftrekbaar) € 0,00"}},
                      DeductionCase{"AtTheThreshold",
                                    100.0,
                                    {{"1", 40.0}, {"1", 60.0}},
                                    {"Drempel € 100,00", "Boven de drempel € 0,00",
                                     "Periodieke giften (volledig aftrekbaar) € 0,00"}},
                      DeductionCase{"Above",
                                    1234.5,
                                    {{"1", 1000.0}, {"1", 1500.0}, {"2", 120.0}},
                                    {"Drempel € 1.234,50", "Boven de drempel € 1.265,50",
                                     "Periodieke giften (volledig aftrekbaar) € 120,00"}},
                      DeductionCase{"PeriodicGiftsLeaveTheThresholdUnreached",
                                    100.0,
                                    {{"1", 50.0}, {"2", 5000.0}},
                                    {"Drempel € 100,00", "Boven de drempel € 0,00",
                                     "Periodieke giften (volledig aftrekbaar) € 5.000,00"}},
                      DeductionCase{"ACorrectionBringsThemBelow",
                                    100.0,
                                    {{"1", 300.0}, {"1", -250.0}},
                                    {"Drempel € 100,00", "Boven de drempel € 0,00",
                                     "Periodieke giften (volledig aftrekbaar) € 0,00"}},
                      DeductionCase{"NoThreshold",
                                    0.0,
                                    {{"1", 0.01}},
                                    {"Drempel € 0,00", "Boven de drempel € 0,01",
                                     "Periodieke giften (volledig aftrekbaar) € 0,00"}}),
    [](const auto &param) { return param.param.name; });

namespace {

struct FormulaCase
{
    std::string name;
    QString text; // the description and the taxpayer's name
    QString cell; // what the spreadsheet reads back
};

class GiftListCsvText : public ::testing::TestWithParam<FormulaCase>
{
};

} // namespace

// What a spreadsheet would take for a formula is written as text, in the heading as in the
// lines; other text goes out as it is.
TEST_P(GiftListCsvText, ACellAFormulaCouldStartWithIsWrittenAsText)
{
    GiftList list = listOfLines(1, GetParam().text);
    list.taxpayerName = GetParam().text;
    const QList<QStringList> rows = readCsv(GiftListCsv::text(list).mid(3));
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], QStringList({"Naam", GetParam().cell}));
    EXPECT_EQ(rows[5], QStringList({"1", GetParam().cell, "1,00"}));
}

// An apostrophe is put before a text that starts with =, +, -, @, a tab or a carriage return. The
// first character decides: "Kerk = moskee" and the text with a space in front stay as they are,
// and "'t Hofje" gets no second apostrophe. This goes for names and descriptions; a negative
// amount such as -34,50 in the export cases is written without one.
INSTANTIATE_TEST_SUITE_P(
    Cells, GiftListCsvText,
    ::testing::Values(FormulaCase{"Equals", "=SOM(A1:A9)", "'=SOM(A1:A9)"},
                      FormulaCase{"EqualsWithQuotesAndSeparators",
                                  "=HYPERLINK(\"http://x.nl\";\"klik\")",
                                  "'=HYPERLINK(\"http://x.nl\";\"klik\")"},
                      FormulaCase{"Plus", "+31 20 1234567", "'+31 20 1234567"},
                      FormulaCase{"Minus", "-10% korting", "'-10% korting"},
                      FormulaCase{"At", "@SOM(A1)", "'@SOM(A1)"},
                      FormulaCase{"Tab", "\t=1+1", "'\t=1+1"},
                      FormulaCase{"CarriageReturn", "\r=1+1", "'\r=1+1"},
                      FormulaCase{"QuoteAlready", "'t Hofje", "'t Hofje"},
                      FormulaCase{"EqualsInside", "Kerk = moskee", "Kerk = moskee"},
                      FormulaCase{"SpaceFirst", " =1+1", " =1+1"}, FormulaCase{"Empty", "", ""}),
    [](const auto &param) { return param.param.name; });
