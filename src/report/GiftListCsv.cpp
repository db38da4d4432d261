#include "report/GiftListCsv.h"

#include "platform/WholeFile.h"
#include "report/AmountText.h"

#include <QStringList>

QByteArray GiftListCsv::text(const GiftList &list)
{
    QString csv = QStringLiteral("Categorie;Omschrijving;Bedrag\r\n");
    for (const GiftListLine &line : list.lines) {
        csv += QStringList{field(line.category), field(line.description),
                           line.amount ? AmountText::plain(*line.amount) : QString()}
                   .join(QLatin1Char(';'))
               + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8();
}

QString GiftListCsv::field(const QString &value)
{
    const bool quoted = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('"'))
                        || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
    if (!quoted)
        return value;
    QString doubled = value;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString GiftListCsv::save(const GiftList &list, const QString &path)
{
    return WholeFile::write(path, text(list));
}
