#include "platform/os/RegFile.h"

#include <cstddef>
#include <cstdint>

// libFuzzer's entry; the fuzz test runs the same entry over the fixtures.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const RegFile file = RegFile::parse(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    file.key(QStringLiteral("\\Software\\Zyl\\Z2008\\WindowInfo"));
    file.key(QString());
    return 0;
}
