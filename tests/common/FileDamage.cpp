#include "FileDamage.h"

#include "TempDatabase.h"

#include <QFile>

namespace {

// Overwrites the first page of the stored gift table with noise.
void damageTablePage(TempDatabase &db, QByteArray &bytes)
{
    const int page = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master "
                                              "WHERE name = 'Pga_Giften'")).toInt();
    const int pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    for (int i = 0; i < pageSize; ++i)
        bytes[(page - 1) * pageSize + i] = char(0xA5 ^ (i * 7));
}

} // namespace

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const std::vector<FileDamage> &FileDamage::all()
{
    static const std::vector<FileDamage> damages = {
        {"Empty", [](TempDatabase &, QByteArray &b) { b.clear(); },
         "Database van alias ZYL08 niet te openen: %1 is leeg: file is not a database"},
        {"Truncated", [](TempDatabase &, QByteArray &b) { b.truncate(b.size() / 2 + 100); },
         "Database van alias ZYL08 niet te openen: database disk image is malformed"},
        {"GarbageHeader",
         [](TempDatabase &, QByteArray &b) { b.replace(0, 16, "Geen database!!"); },
         "Database van alias ZYL08 niet te openen: file is not a database"},
        {"DamagedPage", damageTablePage,
         "Database van alias ZYL08 niet te openen: database disk image is malformed: "
         "*** in database main *** Page 4: btreeInitPage() returns error code 11"},
    };
    return damages;
}

QByteArray FileDamage::applyTo(TempDatabase &db) const
{
    db.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    QByteArray bytes = bytesOf(db.file());
    damage(db, bytes);
    QFile f(db.file());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return bytes;
}
