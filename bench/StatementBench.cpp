// Reading time of a bank statement against its size, for both formats: each iteration also
// splits the same bytes into lines, the least any reader does. Flat "read_ns_per_byte" from
// the smallest to the largest size means the reading is linear.
//
// Run by hand from the build folder:
//     ./bench/bench_statements
#include "ElapsedSeconds.h"
#include "statements/StatementFile.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

enum Format { Camt, Mt940 };

QByteArray statement(Format format, qsizetype size)
{
    if (format == Camt) {
        QByteArray text = "<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:"
                          "tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt>\n";
        while (text.size() < size)
            text += "<Ntry><Amt Ccy=\"EUR\">25.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt>"
                    "<Dt>2008-03-10</Dt></BookgDt><NtryDtls><TxDtls><RltdPties><Cdtr><Nm>"
                    "Stichting Hospice</Nm></Cdtr><CdtrAcct><Id><IBAN>NL91ABNA0417164300"
                    "</IBAN></Id></CdtrAcct></RltdPties><RmtInf><Ustrd>Gift maart</Ustrd>"
                    "</RmtInf></TxDtls></NtryDtls></Ntry>\n";
        return text + "</Stmt></BkToCstmrStmt></Document>\n";
    }
    QByteArray text = ":20:940S080101\n:25:NL91ABNA0417164300\n:28C:1/1\n:60F:C080101EUR0,00\n";
    while (text.size() < size)
        text += ":61:0803100310D25,00NTRFNONREF\n:86:/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA04"
                "17164300/BIC/ABNANL2A/NAME/Stichting Hospice/REMI/Gift maart/EREF/NOTPRO\n"
                "VIDED\n";
    return text + ":62F:C080131EUR0,00\n-\n";
}

void Read(benchmark::State &state)
{
    const QByteArray bytes = statement(static_cast<Format>(state.range(0)), state.range(1));
    double read = 0;
    double split = 0;
    for (auto _ : state) {
        read += elapsedSeconds([&] { benchmark::DoNotOptimize(StatementFile::parse(bytes)); });
        split += elapsedSeconds(
            [&] { benchmark::DoNotOptimize(QString::fromUtf8(bytes).split(QLatin1Char('\n'))); });
    }
    const double perByte = 1e9 / double(state.iterations()) / double(bytes.size());
    state.counters["read_ns_per_byte"] = read * perByte;
    state.counters["split_ns_per_byte"] = split * perByte;
    state.counters["ratio"] = read / split;
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(Read)
    ->ArgNames({"format", "bytes"})
    ->ArgsProduct({{Camt, Mt940}, {64 << 10, 1 << 20, 16 << 20}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
