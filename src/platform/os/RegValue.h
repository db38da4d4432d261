#pragma once

#include <QByteArray>
#include <QtGlobal>

// One registry value as the registry stores it: its type code and its raw bytes.
struct RegValue
{
    // The type codes that matter here; any other code is kept as it was written.
    static constexpr quint32 None = 0;
    static constexpr quint32 String = 1;
    static constexpr quint32 Binary = 3;
    static constexpr quint32 DWord = 4;

    quint32 type = None;
    // Strings as UTF-16LE with their terminating zero, dwords as four little-endian bytes.
    QByteArray data;
};
