// The DLL's export table, as a host's loader reads it: GetPga_Giften by name, at ordinal 1,
// and nothing else.
#include "WinePrefix.h"

#include <QDir>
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

TEST(WindowsExport, IsGetPgaGiftenByNameAtOrdinalOneAndNothingElse)
{
    const QString objdump = QStandardPaths::findExecutable("i686-w64-mingw32-objdump");
    const QString dll = QDir(WinePrefix::windowsBin()).filePath("Giften.dll");
    if (objdump.isEmpty() || !QFileInfo::exists(dll))
        GTEST_SKIP() << "Windows tests skipped: no Giften.dll (make windows) or no MinGW objdump";
    QProcess dump;
    dump.start(objdump, {"-p", dll});
    ASSERT_TRUE(dump.waitForFinished(30000));
    const QString text = QString::fromLocal8Bit(dump.readAllStandardOutput());

    EXPECT_TRUE(text.contains("Export Address Table -- Ordinal Base 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("[   0] +base[   1] ")) << text.toStdString();
    EXPECT_FALSE(text.contains("[   1] +base[   2] ")) << text.toStdString();
    EXPECT_EQ(exportedNames(text), QStringList{"GetPga_Giften"}) << text.toStdString();
}

} // namespace
