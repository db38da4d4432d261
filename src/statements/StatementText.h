#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The text of a statement file: UTF-8 when it is valid UTF-8, else the Windows code page
// 1252 that banks write older files in. Nothing for a file with NUL bytes (UTF-16 and the
// like) or with bytes 1252 leaves undefined.
class StatementText
{
public:
    static bool isUtf8(const QByteArray &data);
    static std::optional<QString> decode(const QByteArray &data);
    static const QString &encodingMessage();
};
