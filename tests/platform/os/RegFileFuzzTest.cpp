/*
 * Runs the fuzzer's entry over the .reg fixtures, cut short and damaged byte by byte, where
 * surviving the parse is the whole check. A last test builds one very long hex value and also
 * compares the parsed bytes.
 */
#include "platform/os/RegFile.h"

#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

// Defined in RegFileFuzzEntry.cpp; C linkage on both sides lets the linker match the two.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

void run(const QByteArray &input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(input.constData()),
                           static_cast<std::size_t>(input.size()));
}

QList<QByteArray> fixtures()
{
    QList<QByteArray> inputs;
    const QDir dir(QStringLiteral(GIFTEN_REG_FIXTURES));
    for (const QString &name : dir.entryList({QStringLiteral("*.reg")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        inputs.append(file.readAll());
    }
    return inputs;
}

// Every prefix of every fixture, and each one with every byte in turn replaced.
TEST(RegFileFuzz, FixturesCutAndDamagedParseWithoutCrash)
{
    const QList<QByteArray> inputs = fixtures();
    // Without this, a folder with no fixtures would leave the loops idle and the test would pass.
    ASSERT_FALSE(inputs.isEmpty());
    const char replacements[] = {'\0', '\\', '"', '[', ']', '\n', '=', ',', '\xff'};
    for (const QByteArray &input : inputs) {
        for (qsizetype length = 0; length <= input.size(); ++length)
            run(input.left(length));
        for (qsizetype i = 0; i < input.size(); ++i) {
            QByteArray damaged = input;
            // The position picks one of the nine replacements: byte 0 becomes NUL, byte 8 becomes
            // 0xff and byte 9 NUL again.
            damaged[i] = replacements[i % sizeof replacements];
            run(damaged);
        }
    }
}

// A long chain of continued hex lines must take time in proportion to its length, and give
// every byte of the chain.
TEST(RegFileFuzz, LongContinuationParses)
{
    QByteArray input = "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"n\"=hex:01";
    for (int i = 0; i < 200000; ++i)
        input += ",\\\n 00";
    input += ",\\\n 02\n\"m\"=dword:7";
    run(input);
    const RegFile file = RegFile::parse(input);
    const RegFile::Values *values = file.key(QStringLiteral("\\A"));
    ASSERT_NE(values, nullptr);
    const RegValue value = values->value(QStringLiteral("n"));
    EXPECT_EQ(value.type, RegValue::Binary);
    EXPECT_EQ(value.data, '\1' + QByteArray(200000, '\0') + '\2');
    // Shows that the chain ended at its last line. The length 4 is given because the bytes hold
    // NULs.
    EXPECT_EQ(values->value(QStringLiteral("m")).data, QByteArray("\7\0\0\0", 4));
}

} // namespace
