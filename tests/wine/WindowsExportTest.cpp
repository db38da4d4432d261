// The DLL's tables, as a host's loader reads them: GetPga_Giften exported by name, at ordinal
// 1, and nothing else; Qt's print support not loaded with the library.
#include "WinePrefix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The names of the export table's name pointer table, in order.
QStringList exportedNames(const QString &dump)
{
    const QStringList lines = dump.split('\n');
    QStringList names;
    const qsizetype start = lines.indexOf(QStringLiteral("[Ordinal/Name Pointer] Table"));
    for (qsizetype i = start + 1; start >= 0 && i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.startsWith('['))
            break;
        names.append(line.section(' ', -1));
    }
    return names;
}

// The DLLs the loader's import table names.
QStringList importedDlls(const QString &dump)
{
    QStringList names;
    for (const QString &line : dump.split('\n'))
        if (line.trimmed().startsWith(QLatin1String("DLL Name: ")))
            names.append(line.section(' ', -1));
    return names;
}

class WindowsExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString objdump = QStandardPaths::findExecutable("i686-w64-mingw32-objdump");
        if (objdump.isEmpty() || !QFileInfo::exists(dll))
            GTEST_SKIP() << "Windows tests skipped: no Giften.dll (make windows) or no MinGW "
                            "objdump";
        QProcess dump;
        dump.start(objdump, {"-p", dll});
        ASSERT_TRUE(dump.waitForFinished(30000));
        text = QString::fromLocal8Bit(dump.readAllStandardOutput());
    }

    const QString dll = QDir(WinePrefix::windowsBin()).filePath("Giften.dll");
    QString text;
};

TEST_F(WindowsExport, IsGetPgaGiftenByNameAtOrdinalOneAndNothingElse)
{
    EXPECT_TRUE(text.contains("Export Address Table -- Ordinal Base 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("[   0] +base[   1] ")) << text.toStdString();
    EXPECT_FALSE(text.contains("[   1] +base[   2] ")) << text.toStdString();
    EXPECT_EQ(exportedNames(text), QStringList{"GetPga_Giften"}) << text.toStdString();
}

// Only "Afdrukken..." needs it: its DLL is named in the delay-load table alone, which loads it
// at the first call into it.
TEST_F(WindowsExport, LoadsQtsPrintSupportAtTheFirstPrintNotWithTheLibrary)
{
    const QStringList imported = importedDlls(text);
    EXPECT_TRUE(imported.contains("Qt6Widgets.dll")) << imported.join(' ').toStdString();
    EXPECT_FALSE(imported.contains("Qt6PrintSupport.dll")) << imported.join(' ').toStdString();
    QFile file(dll);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Qt6PrintSupport.dll"));
}

} // namespace
