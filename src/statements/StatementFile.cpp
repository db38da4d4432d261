/*
 * Turns a bank file into a StatementRead: the size is checked first, then the opening bytes choose
 * the reader. XML goes to CamtReader as raw bytes; anything else is decoded to text for
 * Mt940Reader. Failures come back as a StatementRead with a Dutch message.
 */
#include "statements/StatementFile.h"

#include "statements/CamtReader.h"
#include "statements/Mt940Reader.h"
#include "statements/StatementText.h"

#include <QFile>

namespace {

bool looksLikeXml(const QByteArray &data)
{
    QByteArray start = data.left(64);
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    // In UTF-16 the "<" takes two bytes, one of them NUL, so the length 2 is passed explicitly;
    // without it the literal would end at the NUL.
    if (start.startsWith("\xFF\xFE"))
        return start.mid(2, 2) == QByteArray("<\0", 2);
    if (start.startsWith("\xFE\xFF"))
        return start.mid(2, 2) == QByteArray("\0<", 2);
    return start.trimmed().startsWith('<');
}

StatementRead tooLarge()
{
    return StatementRead::failure(
        QStringLiteral("Het bestand is te groot voor een bankafschrift (meer dan %1 MB)")
            .arg(StatementFile::MaxSize / (1024 * 1024)));
}

} // namespace

StatementRead StatementFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return StatementRead::failure(QStringLiteral("Het bestand kan niet worden geopend"));
    // Refused before it is read.
    if (file.size() > MaxSize)
        return tooLarge();
    // One byte beyond the limit lets parse() still refuse a file that grew after the size check.
    const QByteArray data = file.read(MaxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return StatementRead::failure(QStringLiteral("Het bestand kan niet worden gelezen"));
    return parse(data);
}

StatementRead StatementFile::parse(const QByteArray &data)
{
    if (data.size() > MaxSize)
        return tooLarge();
    if (looksLikeXml(data))
        return CamtReader::read(data);
    const std::optional<QString> text = StatementText::decode(data);
    if (!text)
        return StatementRead::failure(StatementText::encodingMessage());
    return Mt940Reader::read(*text);
}
