/*
 * Decodes a whole file in one encoding: strict UTF-8 is tried first, and a single invalid sequence
 * sends all the bytes through the code page 1252 table instead. The order matters, because UTF-8
 * bytes would mostly pass as 1252 too and come out as wrong letters.
 */
#include "statements/StatementText.h"

#include <QStringDecoder>

#include <array>

namespace {

// 0x80 to 0x9F of code page 1252; 0 where it defines no character.
constexpr std::array<char16_t, 32> windows1252 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026,
                                                  0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
                                                  0x0152, 0,      0x017D, 0,      0,      0x2018,
                                                  0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,
                                                  0x017E, 0x0178};

} // namespace

bool StatementText::isUtf8(const QByteArray &data)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder works when its result is converted to a QString, so this must come before
    // hasError() is asked.
    const QString text = decoder(data);
    return !decoder.hasError();
}

std::optional<QString> StatementText::decode(const QByteArray &data)
{
    if (data.contains('\0'))
        return std::nullopt;
    if (isUtf8(data)) {
        QString text = QString::fromUtf8(data);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QString text(data.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        char16_t c = byte;
        // Bytes outside 0x80 to 0x9F equal their Unicode value: 0xE9 stays U+00E9, while 0x80
        // takes table entry 0 and becomes U+20AC, the euro sign.
        if (byte >= 0x80 && byte < 0xA0) {
            c = windows1252[byte - 0x80];
            if (c == 0)
                return std::nullopt;
        }
        text[i] = QChar(c);
    }
    return text;
}

const QString &StatementText::encodingMessage()
{
    static const QString message = QStringLiteral(
        "Het bestand is niet in een tekencodering geschreven die Giften kan lezen "
        "(UTF-8 of Windows-1252)");
    return message;
}
